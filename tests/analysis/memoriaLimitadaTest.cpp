#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "archivosHostiles.h"
#include "archivosTemporales.h"
#include "capturaConsola.h"
#include "funcionLeerArchivo.h"
#include "funcionSolucionU.h"
#include "memoriaDisponible.h"
#include "modeloDePrueba.h"
#include "procesoLimitado.h"
#include "resolverArchivo.h"
#include "sanitizador.h"
#include "variablesGlobales.h"

// A failed allocation, made real: the step runs in a child process whose address space or
// data (as by ulimit -v or ulimit -d) is limited to what it holds already plus a margin, so
// that the step's allocations fail as std::bad_alloc. The step must say so in one line and
// leave no model (reading) or an unsolved one (solving), the process must go on, and the
// soft data limit must be the one in force before the step. Then the memory available, as
// the estimates see it, under such limits and under control groups.

namespace {

// Whether the soft data limit after the step is the one before it: the step's guard gives
// it back, refused or not.
template <class Paso>
bool conElLimiteDeVuelta(Paso paso)
{
    const rlimit antes = limiteDeDatos();
    paso();
    const rlimit despues = limiteDeDatos();
    return despues.rlim_cur == antes.rlim_cur && despues.rlim_max == antes.rlim_max;
}

// What a step wrote on the console, and whether the data limit came back after it.
struct Salida {
    std::string texto;
    bool limiteDeVuelta;
};

template <class Paso>
Salida ejecutar(Paso paso)
{
    CapturaConsola consola;
    const bool devuelto = conElLimiteDeVuelta(paso);
    return {consola.texto(), devuelto};
}

// Exit codes of the checks run in a child: 0 when all held.
constexpr int kOtraConsola = 1;        // not the one line expected
constexpr int kConModelo = 2;          // a model or results left behind
constexpr int kLimiteNoDevuelto = 3;   // the data limit after the step is not the one before
constexpr int kOtrosGigas = 4;         // the estimate's figure is not the one worked out

// 0 when the solver said exactly `linea`, left the model unsolved and gave back the limit.
int sinSolucion(const Salida& salida, const std::string& linea)
{
    if (salida.texto != linea) {
        std::cerr << salida.texto;
        return kOtraConsola;
    }
    bool sinResolver = kEstructura.size() == 0 && u.size() == 0;
    for (int c = 0; c < noCombos; ++c) {
        for (const objNudo2d& n : nudo)
            sinResolver = sinResolver && !n.tieneResultados(c);
        for (const objBarra2d& b : barra)
            sinResolver = sinResolver && !b.tieneResultados(c);
    }
    if (!sinResolver)
        return kConModelo;
    return salida.limiteDeVuelta ? 0 : kLimiteNoDevuelto;
}

// The line of a reading refused for memory.
std::string lineaSinMemoria() { return "No hay memoria para leer el archivo de entrada: " + nombreArchivo + "\n"; }

// Whether `linea`, a line of no memory, is the only one in `texto` and its last: the
// progress lines of the steps before the one refused come first.
bool soloAlFinal(const std::string& texto, const std::string& linea)
{
    const std::size_t en = texto.find("No hay memoria");
    return en != std::string::npos && en + linea.size() == texto.size() && texto.compare(en, linea.size(), linea) == 0;
}

// 0 when model building left no model and gave back the limit.
int sinModelo(bool limiteDeVuelta)
{
    if (noNudos != 0 || noBarras != 0 || noCombos != 0 || !nudo.empty() || !barra.empty())
        return kConModelo;
    return limiteDeVuelta ? 0 : kLimiteNoDevuelto;
}

class MemoriaLimitada : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef ORVELTA_CON_ASAN
        GTEST_SKIP() << kAsanSinLimite;
#endif
        prueba::reiniciarEstado();
        reiniciarEstadoGlobal();
    }
    void TearDown() override { prueba::reiniciarEstado(); }

    DirectorioTemporal directorio;
};

// A file of 8 GB (sparse: it takes no disk) is larger than the memory the reader may take.
TEST_F(MemoriaLimitada, ArchivoMayorQueLaMemoria)
{
    const std::string ruta = directorio.escribir("enorme.txt", "nudos: 1 0 0\n");
    std::filesystem::resize_file(ruta, std::uintmax_t{8} << 30);
    nombreArchivo = ruta;
    const int codigo = enEspacioLimitado([&] {
        const Salida salida = ejecutar([] { funcionLeerArchivo(); });
        if (salida.texto != lineaSinMemoria()) {
            std::cerr << salida.texto;
            return kOtraConsola;
        }
        return sinModelo(salida.limiteDeVuelta);
    });
    EXPECT_EQ(codigo, 0);
}

// 4000 nodes, all held but one bar's end in X: N = 4000, NL = 1 free direction, NC = 1
// combination. The estimate, 8 x [(3N)^2 + 2 NL^2 + NC (9N + 2 NL)] bytes, is dominated by
// kEstructura's 12000^2 reals, 1.152 GB (in all 8 x (144,000,000 + 2 + 36,002) = 1.1523 GB);
// the limit leaves 256 MB, and the model is refused before anything is allocated.
TEST_F(MemoriaLimitada, EstructuraMayorQueElLimite)
{
    for (int i = 0; i < 4000; ++i)
        prueba::agregarNudo(i, 0, i == 1 ? 0 : 1, 1, 1);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    nudo[1].setCargaPuntual("P", 10, 0, 0);
    prueba::agregarCombo("C1", 1.0, "P");
    const int codigo = enEspacioLimitado([] {
        const Salida salida = ejecutar([] { funcionSolucionU(); });
        const std::string inicio = "No hay memoria para resolver la estructura: se necesitan ";
        if (salida.texto.rfind(inicio, 0) != 0 || salida.texto.find(" GB\n") == std::string::npos) {
            std::cerr << salida.texto;
            return kOtraConsola;
        }
        const double gigas = std::stod(salida.texto.substr(inicio.size()));
        if (!(gigas > 1.152 && gigas < 1.152 + 0.1)) {
            std::cerr << salida.texto;
            return kOtrosGigas;
        }
        return sinSolucion(salida, salida.texto);
    });
    EXPECT_EQ(codigo, 0);
}

// Two nodes, the first fixed, and 500 bars between them (members side by side), each under
// a distributed load "W", with 2000 combinations of it; the combinations are given to every
// node and bar at once, as model building gives them, before the limit is set. The solve's
// estimate, with N = 2 nodes, NL = 3 free directions and NC = 2000 combinations, is
// 8 x [(3N)^2 + 2 NL^2 + NC (9N + 2 NL)] = 8 x (36 + 18 + 2000 x 24) bytes = 0.38 MB, far
// under the 32 MB the child may take. The bars' equivalent loads alone, 6 reals per
// combination in local and in global axes, take 500 x 12 x 2000 x 8 bytes = 96 MB, and the
// results each bar then holds (end displacements in both axes and integration constants,
// 18 reals per combination) 144 MB more: an allocation fails, and is caught.
TEST_F(MemoriaLimitada, ReservaFallidaAlPedirLasCargasDeLasBarras)
{
    prueba::agregarNudo(0, 0, 1, 1, 1);
    prueba::agregarNudo(3, 0, 0, 0, 0);
    for (int i = 0; i < 500; ++i)
        prueba::agregarBarra(0, 1, 2e7, 0.09, 6.75e-4).setCargaLocal("W", 0, 0, -1, -1);
    CombosDelModelo combos;
    for (int c = 0; c < 2000; ++c)
        combos.agregarPar("C" + std::to_string(c), 1.0 + c, "W");
    prueba::asignarCombos(combos);
    ASSERT_EQ(noCombos, 2000);
    const int codigo = enEspacioLimitado(
        [] {
            const Salida salida = ejecutar([] { funcionSolucionU(); });
            return sinSolucion(salida, "No hay memoria para resolver la estructura: falló una reserva de memoria\n");
        },
        32u << 20);
    EXPECT_EQ(codigo, 0);
}

// Files that cannot be read in the 16 MB a child may take, each under an address-space
// and under a data limit: one line, no model. Hostile words of 12 MB: the file's text
// takes 12 MB and any copy of the word 12 MB more. A chain of 100 nodes with 6000
// combinations, a file of 150 kB: every node holds a row of 3 reals per combination and
// every bar one of 4, (100 x 3 + 99 x 4) x 6000 x 8 bytes = 33 MB.
struct CasoDeLectura {
    std::string nombre;
    std::function<std::string()> texto;
};

void PrintTo(const CasoDeLectura& caso, std::ostream* salida) { *salida << caso.nombre; }

constexpr std::size_t kPalabra = 12u << 20;
constexpr rlim_t kMargenDeLectura = 16u << 20;

std::vector<CasoDeLectura> casosDeLectura()
{
    std::vector<CasoDeLectura> casos = {
        {"FilasDeLasCombinaciones", [] { return hostiles::cadenaConCombinaciones(100, 6000); }},
    };
    for (const hostiles::PalabraEnorme& palabra : hostiles::kPalabrasEnormes)
        casos.push_back({palabra.nombre, [palabra] { return palabra.texto(kPalabra); }});
    return casos;
}

class LecturaRehusada : public ::testing::TestWithParam<std::tuple<CasoDeLectura, Limite>> {
protected:
    void SetUp() override
    {
#ifdef ORVELTA_CON_ASAN
        GTEST_SKIP() << kAsanSinLimite;
#endif
        reiniciarEstadoGlobal();
    }
    void TearDown() override { reiniciarEstadoGlobal(); }

    DirectorioTemporal directorio;
};

// The console goes to a file, as the program's goes to its standard output: a warning
// that quotes a word of megabytes takes none of the child's memory.
TEST_P(LecturaRehusada, UnaLineaYNingunModelo)
{
    const auto& [caso, limite] = GetParam();
    nombreArchivo = directorio.escribir("entrada.txt", caso.texto());
    const std::string consola = (directorio.camino() / "consola.txt").string();
    const int codigo = enEspacioLimitado(
        [&] {
            const ConsolaEnArchivo enArchivo(consola);
            return sinModelo(conElLimiteDeVuelta([] { funcionLeerArchivo(); }));
        },
        kMargenDeLectura, limite);
    EXPECT_EQ(codigo, 0);
    std::ostringstream lectura;
    lectura << std::ifstream(consola, std::ios::binary).rdbuf();
    const std::string texto = lectura.str();
    const std::size_t cola = std::min<std::size_t>(texto.size(), 500);
    EXPECT_TRUE(soloAlFinal(texto, lineaSinMemoria())) << "...\n" << texto.substr(texto.size() - cola);
}

std::string nombreDeLectura(const ::testing::TestParamInfo<LecturaRehusada::ParamType>& info)
{
    const bool espacio = std::get<1>(info.param).recurso == RLIMIT_AS;
    return std::get<0>(info.param).nombre + (espacio ? "_Espacio" : "_Datos");
}

INSTANTIATE_TEST_SUITE_P(Hostiles, LecturaRehusada,
                         ::testing::Combine(::testing::ValuesIn(casosDeLectura()), ::testing::Values(kEspacio, kDatos)),
                         nombreDeLectura);

// resolverArchivo run on `archivo` under an address space of `bytes` in all (ulimit -v):
// its exit code, -1 when it did not exit normally.
int resolverConEspacio(rlim_t bytes, const std::string& archivo)
{
    std::cout.flush();
    const pid_t hijo = fork();
    if (hijo == 0) {
        const rlimit espacio{bytes, bytes};
        if (setrlimit(RLIMIT_AS, &espacio) != 0)
            _exit(kLimiteRehusado);
        execl(ORVELTA_RESOLVER_ARCHIVO, ORVELTA_RESOLVER_ARCHIVO, archivo.c_str(), static_cast<char*>(nullptr));
        _exit(kExcepcion);
    }
    int estado = 0;
    if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

// A file that fits (hostiles::seccionesRepetidas, a peak of some 11 MB) reads and solves
// under an address space of 400 MB.
TEST_F(MemoriaLimitada, SeccionesRepetidasCabenEn400MB)
{
    const std::string archivo = directorio.escribir("entrada.txt", hostiles::seccionesRepetidas());
    EXPECT_EQ(resolverConEspacio(400u << 20, archivo), resolverArchivo::kResuelto);
}

// The memory available sees each limit of the process: under a limit 256 MB above what the
// process counts against it, no more than those 256 MB (and not much less: the other
// bounds, the machine's memory and a container's, are far larger here). The process may give
// back a few pages between setting the limit and the query (a freed buffer trimmed from the
// heap), so a megabyte above the margin is allowed.
class LimiteDelProceso : public ::testing::TestWithParam<Limite> {
protected:
    void SetUp() override
    {
#ifdef ORVELTA_CON_ASAN
        GTEST_SKIP() << kAsanSinLimite;
#endif
    }
};

TEST_P(LimiteDelProceso, MemoriaDisponibleNoLoPasa)
{
    const int codigo = enEspacioLimitado(
        [] {
            const double disponible = memoriaDisponible();
            const double margen = static_cast<double>(kMargen);
            if (disponible > margen + (1u << 20) || disponible < margen - (16u << 20)) {
                std::cerr << "memoria disponible " << disponible << '\n';
                return 1;
            }
            return 0;
        },
        kMargen, GetParam());
    EXPECT_EQ(codigo, 0);
}

INSTANTIATE_TEST_SUITE_P(Limites, LimiteDelProceso, ::testing::Values(kEspacio, kDatos),
                         [](const auto& info) { return std::string(info.param.recurso == RLIMIT_AS ? "Espacio" : "Datos"); });

// Control groups laid out as files below a directory of the test's own: /proc/self/cgroup,
// /proc/self/mountinfo and the groups' memory files, and the room they leave. A group
// without memory.stat counts its whole usage.
struct CasoCgroup {
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> archivos;   // path below the root, text
    double margen;                                               // expected bytes
};

void PrintTo(const CasoCgroup& caso, std::ostream* salida) { *salida << caso.nombre; }

constexpr double kSinLimite = std::numeric_limits<double>::max();
constexpr const char* kMontajeV2 = "30 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev - cgroup2 cgroup2 rw\n";

const CasoCgroup kCasosCgroup[] = {
    // The process's group has no limit; the one above it leaves 1000000 - 400000.
    {"LimiteEnElGrupoDeArriba",
     {{"proc/self/cgroup", "0::/a/b\n"}, {"proc/self/mountinfo", kMontajeV2},
      {"sys/fs/cgroup/a/b/memory.max", "max\n"}, {"sys/fs/cgroup/a/b/memory.current", "100\n"},
      {"sys/fs/cgroup/a/memory.max", "1000000\n"}, {"sys/fs/cgroup/a/memory.current", "400000\n"}},
     600000},
    // Both limit: the least room, 500000 - 300000 below against 600000 above.
    {"ElMenorDeDosLimites",
     {{"proc/self/cgroup", "0::/a/b\n"}, {"proc/self/mountinfo", kMontajeV2},
      {"sys/fs/cgroup/a/b/memory.max", "500000\n"}, {"sys/fs/cgroup/a/b/memory.current", "300000\n"},
      {"sys/fs/cgroup/a/memory.max", "1000000\n"}, {"sys/fs/cgroup/a/memory.current", "400000\n"}},
     200000},
    // "max" all the way up, and the root group, which has no memory.max at all.
    {"SinLimite",
     {{"proc/self/cgroup", "0::/a\n"}, {"proc/self/mountinfo", kMontajeV2},
      {"sys/fs/cgroup/a/memory.max", "max\n"}, {"sys/fs/cgroup/a/memory.current", "5000\n"},
      {"sys/fs/cgroup/memory.current", "9000\n"}},
     kSinLimite},
    // Without /proc/self/cgroup nothing is known, and nothing bounds.
    {"SinArchivos", {}, kSinLimite},
    // A group that uses more than its limit leaves nothing.
    {"UsoMayorQueElLimite",
     {{"proc/self/cgroup", "0::/a\n"}, {"proc/self/mountinfo", kMontajeV2},
      {"sys/fs/cgroup/a/memory.max", "1000\n"}, {"sys/fs/cgroup/a/memory.current", "4000\n"}},
     0},
    // A v1 memory controller beside an unlimited unified hierarchy; v1's root says
    // "unlimited" with a huge number.
    {"Version1",
     {{"proc/self/cgroup", "4:memory:/lote/x\n1:cpu,cpuacct:/\n0::/\n"},
      {"proc/self/mountinfo",
       "31 22 0:28 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n"
       "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
       "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"},
      {"sys/fs/cgroup/memory/lote/x/memory.limit_in_bytes", "2000000\n"},
      {"sys/fs/cgroup/memory/lote/x/memory.usage_in_bytes", "500000\n"},
      {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
      {"sys/fs/cgroup/memory/memory.usage_in_bytes", "625500160\n"}},
     1500000},
    // A mount that shows a group deep in the hierarchy at its mount point (its root field):
    // the process's group lies below the point by what follows that root.
    {"MontajeDeUnGrupoInterior",
     {{"proc/self/cgroup", "0::/docker/abc/sub\n"},
      {"proc/self/mountinfo", "30 23 0:26 /docker/abc /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"},
      {"sys/fs/cgroup/sub/memory.max", "800\n"}, {"sys/fs/cgroup/sub/memory.current", "300\n"},
      {"sys/fs/cgroup/memory.max", "10000\n"}, {"sys/fs/cgroup/memory.current", "0\n"}},
     500},
    // Inactive file pages are page cache that reclaim gives back: each group counts its
    // usage less them. Below, 500000 - (450000 - 300000) = 350000; above, where the cache
    // is smaller, 600000 - (580000 - 300000) = 320000, the lesser. active_file stays counted.
    {"CacheInactivaEnCadaGrupo",
     {{"proc/self/cgroup", "0::/a/b\n"}, {"proc/self/mountinfo", kMontajeV2},
      {"sys/fs/cgroup/a/b/memory.max", "500000\n"}, {"sys/fs/cgroup/a/b/memory.current", "450000\n"},
      {"sys/fs/cgroup/a/b/memory.stat",
       "anon 100000\nfile 350000\nactive_anon 100000\ninactive_anon 0\nactive_file 50000\ninactive_file 300000\n"},
      {"sys/fs/cgroup/a/memory.max", "600000\n"}, {"sys/fs/cgroup/a/memory.current", "580000\n"},
      {"sys/fs/cgroup/a/memory.stat",
       "anon 180000\nfile 400000\nactive_anon 180000\ninactive_anon 0\nactive_file 100000\ninactive_file 300000\n"}},
     320000},
    // v1's usage counts the groups below, and so does total_inactive_file; inactive_file is
    // the group's own pages alone: 2000000 - (1500000 - 900000) = 1400000, where the
    // group's own 200000 would give 700000.
    {"CacheInactivaVersion1",
     {{"proc/self/cgroup", "4:memory:/lote\n0::/\n"},
      {"proc/self/mountinfo", "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"},
      {"sys/fs/cgroup/memory/lote/memory.limit_in_bytes", "2000000\n"},
      {"sys/fs/cgroup/memory/lote/memory.usage_in_bytes", "1500000\n"},
      {"sys/fs/cgroup/memory/lote/memory.stat",
       "cache 300000\nrss 100000\ninactive_anon 100000\nactive_anon 0\ninactive_file 200000\n"
       "active_file 100000\nhierarchical_memory_limit 2000000\ntotal_cache 1100000\ntotal_rss 400000\n"
       "total_inactive_anon 400000\ntotal_active_anon 0\ntotal_inactive_file 900000\ntotal_active_file 200000\n"}},
     1400000},
    // A memory.stat without the key subtracts nothing: 1000 - 400.
    {"EstadisticaSinLaClave",
     {{"proc/self/cgroup", "0::/a\n"}, {"proc/self/mountinfo", kMontajeV2},
      {"sys/fs/cgroup/a/memory.max", "1000\n"}, {"sys/fs/cgroup/a/memory.current", "400\n"},
      {"sys/fs/cgroup/a/memory.stat", "anon 100\nfile 300\nactive_file 300\n"}},
     600},
    // More inactive pages than usage (the two are read at different moments) leave a
    // working set of 0, not a negative one: the whole limit, 1000.
    {"InactivasMayoresQueElUso",
     {{"proc/self/cgroup", "0::/a\n"}, {"proc/self/mountinfo", kMontajeV2},
      {"sys/fs/cgroup/a/memory.max", "1000\n"}, {"sys/fs/cgroup/a/memory.current", "300\n"},
      {"sys/fs/cgroup/a/memory.stat", "file 500\ninactive_file 500\n"}},
     1000},
};

class Cgroup : public ::testing::TestWithParam<CasoCgroup> {
protected:
    DirectorioTemporal directorio;
};

TEST_P(Cgroup, MargenDeLosGrupos)
{
    const std::filesystem::path raiz = directorio.camino();
    for (const auto& [ruta, texto] : GetParam().archivos) {
        const std::filesystem::path archivo = raiz / ruta;
        std::filesystem::create_directories(archivo.parent_path());
        std::ofstream(archivo, std::ios::binary) << texto;
    }
    EXPECT_EQ(memoriaDelCgroup(raiz.string()), GetParam().margen);
}

INSTANTIATE_TEST_SUITE_P(Casos, Cgroup, ::testing::ValuesIn(kCasosCgroup),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
