#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archivosHostiles.h"
#include "archivosTemporales.h"
#include "grupoDeMemoria.h"
#include "resolverArchivo.h"

// Inside a memory control group an allocation beyond the limit would end the process; the
// data limit that model building and the solver hold turns it into a refusal. Over frames
// (full rank, a mechanism, many combinations) and hostile files, the group's limit is swept
// from where the program surely starts to the model's own peak: at every limit the file
// reads and solves as with memory to spare, or is refused with one line, and the process is
// never killed once its own code runs; with 15 per cent above its peak it reads and solves.

namespace {

// A frame of `pisos` storeys by `vanos` bays (6 wide, 3 high), fixed bases, every tag of
// loads, `combos` combinations. Hinged columns (released at both ends) make it sway; a load
// row that names bar 1 `referencias` times gives it as many loads.
std::string portico(int pisos, int vanos, int combos, bool columnasArticuladas, int referencias)
{
    const auto n = [&](int i, int j) { return std::to_string(1 + j * (vanos + 1) + i); };
    std::string columnas;
    std::string vigas;
    std::string texto = "nudos:";
    for (int j = 0; j <= pisos; ++j)
        for (int i = 0; i <= vanos; ++i)
            texto += " " + n(i, j) + " " + std::to_string(6 * i) + " " + std::to_string(3 * j);
    texto += "\nbarras:";
    int b = 0;
    for (int j = 0; j < pisos; ++j)
        for (int i = 0; i <= vanos; ++i) {
            texto += " " + std::to_string(++b) + " " + n(i, j) + " " + n(i, j + 1);
            columnas += " " + std::to_string(b);
        }
    for (int j = 1; j <= pisos; ++j)
        for (int i = 0; i < vanos; ++i) {
            texto += " " + std::to_string(++b) + " " + n(i, j) + " " + n(i + 1, j);
            vigas += " " + std::to_string(b);
        }
    texto += "\napoyo: 1 1 1";
    for (int i = 0; i <= vanos; ++i)
        texto += " " + n(i, 0);
    texto += "\nseccionRectangular: C 0.4 0.4 2.5e7 24" + columnas;
    if (vanos > 0)
        texto += "\nseccionRectangular: V 0.3 0.5 2.5e7 24" + vigas + "\ndistribuidaLocal: D 0 0 -20 -20" + vigas;
    if (columnasArticuladas)
        texto += "\narticulacion: 0 0" + columnas;
    texto += "\npuntual: W 10 0 0";
    for (int j = 1; j <= pisos; ++j)
        texto += " " + n(0, j);
    if (referencias > 0) {
        texto += "\ndistribuidaLocal: R 0 0 -1 -1";
        for (int k = 0; k < referencias; ++k)
            texto += " 1";
    }
    texto += "\npesoPropio: PP\n";
    for (int c = 0; c < combos; ++c)
        texto += "combo: C" + std::to_string(c) + " 1.2 PP " + std::to_string(1.0 + c) + " W\n";
    return texto;
}

// Hostile words of 8 MB: reading one takes several times that, which the previous
// reckoning did not count (it was killed from some 10 MB up to their peaks of 17 to 41 MB).
// Smaller words leave peaks of a few megabytes, where 15 per cent above the peak is less
// than the margin of 1 MiB that the data limit keeps below the group's room.
constexpr std::size_t kPalabra = 8u << 20;

struct CasoDeBarrido {
    std::string nombre;
    std::function<std::string()> texto;
};

void PrintTo(const CasoDeBarrido& caso, std::ostream* salida) { *salida << caso.nombre; }

std::vector<CasoDeBarrido> casosDeBarrido()
{
    std::vector<CasoDeBarrido> casos = {
        {"PorticoDeRangoCompleto", [] { return portico(20, 10, 2, false, 0); }},   // 693 DOF, some 12 MB
        {"Mecanismo", [] { return portico(20, 10, 2, true, 0); }},                 // the same frame swaying
        {"MuchasCombinaciones", [] { return portico(4, 3, 6000, false, 0); }},     // rows and results of 6000
        {"CombinacionesDeUnaBarra", [] { return portico(1, 0, 30000, false, 0); }},   // reading them takes the most
        // The bars' loads, read before the bars' rows are made.
        {"CargasAntesDeLasFilasDeLasBarras", [] { return portico(10, 10, 2000, false, 200000); }},
        {"CadenaConMuchasCombinaciones", [] { return hostiles::cadenaConCombinaciones(100, 2000); }},
        {"SeccionesRepetidas", hostiles::seccionesRepetidas},
    };
    for (const hostiles::PalabraEnorme& palabra : hostiles::kPalabrasEnormes)
        casos.push_back({palabra.nombre, [palabra] { return palabra.texto(kPalabra); }});
    return casos;
}

constexpr double kMega = 1024.0 * 1024.0;

// A pipe whose write end resolverArchivo is given as its MARCA: a byte in it says that the
// program reached main. Both ends close when the object goes; the read end does not
// reach the child (O_CLOEXEC), and reading it never blocks.
class MarcaDeInicio {
public:
    MarcaDeInicio()
    {
        if (pipe2(extremos, O_NONBLOCK) != 0)
            extremos[0] = extremos[1] = -1;
        fcntl(extremos[0], F_SETFD, FD_CLOEXEC);
    }
    ~MarcaDeInicio()
    {
        close(extremos[0]);
        close(extremos[1]);
    }
    MarcaDeInicio(const MarcaDeInicio&) = delete;
    MarcaDeInicio& operator=(const MarcaDeInicio&) = delete;

    std::string descriptor() const { return std::to_string(extremos[1]); }
    bool puesta() const
    {
        char byte = 0;
        return read(extremos[0], &byte, 1) == 1 && byte == resolverArchivo::kMarca;
    }

private:
    int extremos[2];
};

// How resolverArchivo ended on a file ("" for none) in a group of its own, limited to
// `limite` bytes (none for 0): its exit code or signal, the most the group held (a fresh
// group each time, whose peak counts from its making) and whether it reached main.
struct Corrida {
    GrupoDeMemoria::Desenlace desenlace;
    double pico;
    bool entro;
};

Corrida correr(double limite, const std::string& archivo)
{
    GrupoDeMemoria grupo;
    if (limite > 0 && !grupo.limitar(static_cast<std::uint64_t>(limite)))
        return {{-1, 0}, -1.0, false};
    const MarcaDeInicio marca;
    const std::string descriptor = marca.descriptor();
    const GrupoDeMemoria::Desenlace desenlace = grupo.ejecutar([&] {
        execl(ORVELTA_RESOLVER_ARCHIVO, ORVELTA_RESOLVER_ARCHIVO, archivo.c_str(), descriptor.c_str(),
              static_cast<char*>(nullptr));
        return resolverArchivo::kOtro;
    });
    return {desenlace, grupo.pico(), marca.puesta()};
}

// A run at `limite` that reached main: a process killed before it (loading the program
// takes what the machine has not cached, up to the whole executable's pages, whatever the
// program does) is run again, up to three times in all. Answers the last run.
Corrida correrHastaEntrar(double limite, const std::string& archivo)
{
    Corrida corrida = correr(limite, archivo);
    for (int vez = 1; vez < 3 && !corrida.entro; ++vez)
        corrida = correr(limite, archivo);
    return corrida;
}

// Where the sweep starts: the lowest limit, up from a fresh process's peak plus 1 MiB in
// steps of 1 MiB, at which a process that only starts reached main three times running.
// Below it, what fails is the loading of the program, not the program. Answers 0 when no
// limit up to 64 MiB above the peak would do.
double arranqueSeguro()
{
    const Corrida suelo = correr(0, "");
    if (!suelo.entro || suelo.desenlace.codigo != resolverArchivo::kSinArchivo)
        return 0.0;
    for (double limite = suelo.pico + kMega; limite < suelo.pico + 64 * kMega; limite += kMega) {
        int veces = 0;
        while (veces < 3 && correr(limite, "").entro)
            ++veces;
        if (veces == 3)
            return limite;
    }
    return 0.0;
}

// Holds a file's pages in memory while it lives, mapped and locked. A memory group is
// charged for the page cache its process reads in, and removing a group drops the pages it
// was charged for: a run that finds resolverArchivo's executable out of memory pays for
// reading it (read ahead, some 17 MB of a build with debug information), one that finds it
// in pays nothing, and which it is depends on what ran before and beside it. Locked, the
// pages stay in, charged to no group of a run. Root may lock that much.
class ArchivoFijado {
public:
    explicit ArchivoFijado(const char* ruta)
    {
        const int descriptor = open(ruta, O_RDONLY | O_CLOEXEC);
        struct stat datos {};
        if (descriptor >= 0 && fstat(descriptor, &datos) == 0 && datos.st_size > 0) {
            void* mapa = mmap(nullptr, static_cast<std::size_t>(datos.st_size), PROT_READ, MAP_SHARED, descriptor, 0);
            if (mapa != MAP_FAILED) {
                paginas = mapa;
                tamano = static_cast<std::size_t>(datos.st_size);
                mlock(paginas, tamano);
            }
        }
        if (descriptor >= 0)
            close(descriptor);
    }
    ~ArchivoFijado()
    {
        if (paginas != nullptr)
            munmap(paginas, tamano);   // unlocks them too
    }
    ArchivoFijado(const ArchivoFijado&) = delete;
    ArchivoFijado& operator=(const ArchivoFijado&) = delete;

private:
    void* paginas = nullptr;
    std::size_t tamano = 0;
};

// Runs of resolverArchivo in memory groups of their own, its executable held in memory.
class ProgramaEnGrupos : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GrupoDeMemoria prueba;
        if (!prueba.existe())
            GTEST_SKIP() << prueba.motivo();
    }

    const ArchivoFijado ejecutable{ORVELTA_RESOLVER_ARCHIVO};
    DirectorioTemporal directorio;
};

class BarridoDeMemoria : public ProgramaEnGrupos, public ::testing::WithParamInterface<CasoDeBarrido> {};

TEST_P(BarridoDeMemoria, ComoConMemoriaORehusadoNuncaTerminadoPorElNucleo)
{
    using namespace resolverArchivo;
    const std::string archivo = directorio.escribir("entrada.txt", GetParam().texto());

    const double inicio = arranqueSeguro();
    ASSERT_GT(inicio, 0.0) << "el programa no arranca ni con 64 MiB sobre su pico";
    // The model's peak, the larger of two runs: one may find pages that another charges.
    // With memory to spare it reads and solves, or (a faulty file) builds no model.
    double pico = 0.0;
    int esperado = -1;
    for (int vez = 0; vez < 2; ++vez) {
        const Corrida libre = correr(0, archivo);
        ASSERT_TRUE(libre.desenlace.codigo == kResuelto || libre.desenlace.codigo == kSinModelo)
            << "código " << libre.desenlace.codigo << ", señal " << libre.desenlace.senal;
        ASSERT_TRUE(esperado < 0 || libre.desenlace.codigo == esperado);
        esperado = libre.desenlace.codigo;
        pico = std::max(pico, libre.pico);
    }

    for (int paso = 0; paso <= 20; ++paso) {
        const double limite = inicio + paso / 20.0 * std::max(0.0, pico - inicio);
        const Corrida corrida = correrHastaEntrar(limite, archivo);
        const std::string donde = "límite de " + std::to_string(limite / 1e6) + " MB: ";
        EXPECT_TRUE(corrida.entro) << donde << "no llegó a main tres veces (señal " << corrida.desenlace.senal << ")";
        EXPECT_EQ(corrida.desenlace.senal, 0) << donde << "terminado por una señal";
        EXPECT_TRUE(corrida.desenlace.codigo == esperado || corrida.desenlace.codigo == kRehusado)
            << donde << "código " << corrida.desenlace.codigo;
    }
    const Corrida holgada = correr(1.15 * pico, archivo);
    EXPECT_EQ(holgada.desenlace.codigo, esperado) << "con 1.15 veces su pico de " << pico / 1e6 << " MB";
}

INSTANTIATE_TEST_SUITE_P(Modelos, BarridoDeMemoria, ::testing::ValuesIn(casosDeBarrido()),
                         [](const auto& info) { return info.param.nombre; });

// The file of repeated section names, which the previous reckoning refused at any memory
// (it counted every reference to a bar as a copy of the name), reads and solves in a group
// of 40 MB.
TEST_F(ProgramaEnGrupos, SeccionesRepetidasEnUnGrupoDe40MB)
{
    const std::string archivo = directorio.escribir("entrada.txt", hostiles::seccionesRepetidas());
    const Corrida corrida = correrHastaEntrar(40e6, archivo);
    EXPECT_EQ(corrida.desenlace.senal, 0);
    EXPECT_EQ(corrida.desenlace.codigo, resolverArchivo::kResuelto);
}

}  // namespace
