#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

// A check run in a child process under a resource limit of the process (as ulimit -v or
// ulimit -d would set it), so that an allocation beyond it fails for real in the child and
// the test process goes on with its own memory.

// A field of /proc/self/status in bytes: VmSize, the address space the process holds (what
// RLIMIT_AS counts), or VmData, its data (what RLIMIT_DATA counts).
inline rlim_t campoDeEstado(const char* campo)
{
    std::ifstream estado("/proc/self/status");
    std::string clave;
    rlim_t kB = 0;
    while (estado >> clave)
        if (clave == campo && estado >> kB)
            return kB * 1024;
    return 0;
}

struct Limite {
    int recurso;
    const char* campo;   // what the kernel counts against it
};

constexpr Limite kEspacio{RLIMIT_AS, "VmSize:"};
constexpr Limite kDatos{RLIMIT_DATA, "VmData:"};

inline void PrintTo(const Limite& limite, std::ostream* salida) { *salida << limite.campo; }

constexpr rlim_t kMargen = 256u << 20;   // bytes the child may still take

// Exit codes of a child that did not get to answer.
constexpr int kLimiteRehusado = 100;   // the limit could not be set
constexpr int kExcepcion = 101;        // the check let an exception out

// Runs the check in a child process under the limit (what it holds already plus the
// margin, soft and hard alike); answers its exit code, kExcepcion when the check let an
// exception out (the child must not go on into the other tests), -1 when it did not exit
// normally. gtest assertions made in the child are lost: it answers through its code.
// The child first gives back the free memory at the top of the heap it inherits
// (malloc_trim): what earlier tests left free there would be room beyond the margin.
template <class Comprobacion>
int enEspacioLimitado(Comprobacion comprobacion, rlim_t margen = kMargen, Limite limite = kEspacio)
{
    std::cout.flush();
    const pid_t hijo = fork();
    if (hijo == 0) {
        malloc_trim(0);
        const rlim_t tope = campoDeEstado(limite.campo) + margen;
        const rlimit nuevo{tope, tope};
        if (setrlimit(limite.recurso, &nuevo) != 0)
            _exit(kLimiteRehusado);
        try {
            _exit(comprobacion());
        } catch (...) {
            _exit(kExcepcion);
        }
    }
    int estado = 0;
    if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

// std::cout written to a file while it lives: what is written takes no memory of the
// process, as the program's own standard output takes none.
class ConsolaEnArchivo {
public:
    explicit ConsolaEnArchivo(const std::string& ruta)
        : archivo(ruta, std::ios::binary), anterior(std::cout.rdbuf(archivo.rdbuf()))
    {
    }
    ~ConsolaEnArchivo()
    {
        std::cout.flush();
        std::cout.rdbuf(anterior);
    }
    ConsolaEnArchivo(const ConsolaEnArchivo&) = delete;
    ConsolaEnArchivo& operator=(const ConsolaEnArchivo&) = delete;

private:
    std::ofstream archivo;
    std::streambuf* anterior;
};

// The data-size limit in force.
inline rlimit limiteDeDatos()
{
    rlimit limite{};
    getrlimit(RLIMIT_DATA, &limite);
    return limite;
}
