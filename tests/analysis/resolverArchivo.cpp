// Reads the input file named on the command line and solves it, as the program does before
// its window opens, in a process of its own (a test runs it inside a memory control group,
// where a forked test runner would bring its own heap along). Usage and exit codes in
// resolverArchivo.h.

#include "resolverArchivo.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "funcionLeerArchivo.h"
#include "funcionSolucionU.h"
#include "variablesGlobales.h"

namespace {

// One byte to the descriptor named in `descriptor`: no allocation, no stream.
void marcarInicio(const char* descriptor)
{
    const int fd = std::atoi(descriptor);
    if (write(fd, &resolverArchivo::kMarca, 1) != 1)
        _exit(resolverArchivo::kOtro);
}

int desenlace(const std::string& texto)
{
    using namespace resolverArchivo;
    int lineas = 0;
    for (std::size_t en = texto.find("No hay memoria"); en != std::string::npos; en = texto.find("No hay memoria", en + 1))
        ++lineas;
    bool resultados = !nudo.empty();
    for (const objNudo2d& n : nudo)
        resultados = resultados && n.tieneResultados(0);
    const bool ningunResultado = nudo.empty() || !nudo.front().tieneResultados(0);
    if (lineas == 0 && resultados)
        return kResuelto;
    if (lineas == 1 && ningunResultado)
        return kRehusado;
    if (lineas == 0 && ningunResultado)
        return kSinModelo;
    std::cerr << texto;
    return kOtro;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2)
        marcarInicio(argv[2]);
    if (argc < 2 || argv[1][0] == '\0')
        return resolverArchivo::kSinArchivo;
    nombreArchivo = argv[1];
    std::ostringstream consola;
    std::streambuf* anterior = std::cout.rdbuf(consola.rdbuf());
    funcionLeerArchivo();
    if (noNudos != 0 && noBarras != 0 && noCombos != 0)
        funcionSolucionU();
    std::cout.rdbuf(anterior);
    return desenlace(consola.str());
}
