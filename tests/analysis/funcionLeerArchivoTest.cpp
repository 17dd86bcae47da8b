/*
 * Checks how a model input text is read, mostly through the fixture helper `leer`, whose return
 * value is the console text of one read. For the bundled example it checks the printed progress
 * lines in order, the global counts, the `punteroNudos` and `punteroBarras` vectors, the display
 * scales, and the node and bar objects down to their combined loads per combination. A
 * parameterised suite feeds broken node and bar tables and expects every fault to be listed, the
 * model to be left empty and the scales to be left at their defaults. Other tests check paths that
 * are not regular files and rereads after earlier reads.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "capturaConsola.h"
#include "claseLeerArchivo.h"
#include "funcionLeerArchivo.h"
#include "lecturaDelModelo.h"
#include "variablesGlobales.h"

namespace {

// A one-bay portal frame whose beam is hinged at its end node: the bundled example.
const char* const kEjemplo =
    "Ejemplo de entrada\n"
    "nudos:\n"
    "1 0 0\n"
    "2 0 3\n"
    "3 5 3\n"
    "4 5 0\n"
    "barras:\n"
    "1 1 2\n"
    "2 2 3\n"
    "3 4 3\n"
    "apoyo: 1 1 1 1\n"
    "apoyo: 1 1 0 4\n"
    "resorte: 0 0 900 4\n"
    "puntual: V 12 0 0 2\n"
    "distribuidaGlobal: V 2 2 1 0 1\n"
    "seccionRectangular: C30 0.3 0.3 2e7 24 1 3\n"
    "seccionGenerica: V1 0.05 3e-3 2e7 24 2\n"
    "articulacion: 1 0 2\n"
    "distribuidaLocal: CV 0 0 -8 -8 2\n"
    "pesoPropio: PP\n"
    "combo: U1 1.4 PP\n"
    "combo: U2 1.2 PP 1.6 CV 0.8 V\n"
    "escalaM: 0.05\n"
    "precision: 2\n";

// These are the exact lines printed while reading `kEjemplo`. The warnings name only the scale
// labels that the example lacks: `escalaM` and `precision` are missing here because the example
// sets them, unlike in `kAvisosDeEscalas`.
const char* const kConsolaEjemplo =
    "lectura de nudos OK Num Nudos = 4\n"
    "lectura de barras OK Num Barras = 3\n"
    "punteros de nudos internos OK\n"
    "puntero de barras internas OK\n"
    "transferencia de coord a nudos[i] OK\n"
    "transferencia de apoyos a nudo[i] OK\n"
    "transferencia de resortes a nudo[i] OK\n"
    "transferencia de cargas puntuales a nudo[i] OK\n"
    "transferencia de combos a nudo[i] OK\n"
    "transferencia de coord a barra[i] OK\n"
    "transferencia de secciones rect a barra[i] OK\n"
    "transferencia de secciones gen a barra[i] OK\n"
    "transferencia de articulaciones a barra[i] OK\n"
    "transferencia de cargas Locales a barra[i] OK\n"
    "transferencia de cargas globales a barra[i] OK\n"
    "Lectura de pesoPropio ---> OK\n"
    "transferencia de combos a barra[i] OK\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaDeflexion:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaV:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaN:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaTexto:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaApoyo:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaCarga:\n";

// Rounding of cos 90 degrees and sums of a few products: far below this.
constexpr double kTol = 1e-12;

// Node `i` is a position in `nudo`, not the file's node number. The message names the node and the
// combination, so a failure points at the row that differs.
void esperarFilaNudo(int i, double px, double py, double mz, int c)
{
    const objNudo2d& n = nudo[static_cast<std::size_t>(i)];
    EXPECT_NEAR(n.getPxCombo(c), px, kTol) << "nudo " << i << " combo " << c;
    EXPECT_NEAR(n.getPyCombo(c), py, kTol) << "nudo " << i << " combo " << c;
    EXPECT_NEAR(n.getMzCombo(c), mz, kTol) << "nudo " << i << " combo " << c;
}

// `fi` and `ff` are the combined axial intensities at the bar's start and end, and `qi` and `qf`
// the transverse ones, as the self-weight and wind cases below use them.
void esperarFilaBarra(int i, int c, double fi, double ff, double qi, double qf)
{
    const objBarra2d& b = barra[static_cast<std::size_t>(i)];
    EXPECT_NEAR(b.getFInicioCombo(c), fi, kTol) << "barra " << i << " combo " << c;
    EXPECT_NEAR(b.getFFinCombo(c), ff, kTol) << "barra " << i << " combo " << c;
    EXPECT_NEAR(b.getQInicioCombo(c), qi, kTol) << "barra " << i << " combo " << c;
    EXPECT_NEAR(b.getQFinCombo(c), qf, kTol) << "barra " << i << " combo " << c;
}

}  // namespace

// Pins the shipped `ingresoDatos.txt` to `kEjemplo`, so the expectations below also describe the
// bundled file.
TEST(ArchivoDeEjemplo, ElIncluidoEsElEjemploDelFormato)
{
    // Binary mode keeps line endings untranslated, so the byte-for-byte comparison is exact.
    std::ifstream archivo(ORVELTA_RAIZ "/ingresoDatos.txt", std::ios::binary);
    ASSERT_TRUE(archivo.is_open());
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    const std::string contenido((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contenido, kEjemplo);
}

TEST_F(LecturaDelModelo, EjemploImprimeCadaLineaEnSuOrden)
{
    // One comparison of the whole text, so a line that moves, or a missing or extra line, fails
    // it.
    EXPECT_EQ(leer(kEjemplo), kConsolaEjemplo);
}

TEST_F(LecturaDelModelo, EjemploDejaCuentasPunterosYEscalas)
{
    leer(kEjemplo);
    EXPECT_EQ(noNudos, 4);
    EXPECT_EQ(noBarras, 3);
    EXPECT_EQ(noCombos, 2);
    ASSERT_EQ(nudo.size(), 4u);
    ASSERT_EQ(barra.size(), 3u);
    // The vectors map a file number to a position. Node numbers 1 to 4 give size 5, with entry 0
    // unused and left at 0, and user 3 maps to position 2. The bars' numbers 1 to 3 give size 4.
    EXPECT_EQ(punteroNudos, (Eigen::VectorXi(5) << 0, 0, 1, 2, 3).finished());
    EXPECT_EQ(punteroBarras, (Eigen::VectorXi(4) << 0, 0, 1, 2).finished());

    // Only `escalaM` (0.05) and `precision` (2) come from the file. The rest match the defaults
    // checked in `esperarEscalasPorDefecto`, where `escalaM` is 0.1 and `precision` is 3.
    EXPECT_EQ(escalaDef, 100);
    EXPECT_EQ(escalaM, 0.05);
    EXPECT_EQ(escalaV, 0.1);
    EXPECT_EQ(escalaN, 0.01);
    EXPECT_EQ(escalaTexto, 0.15);
    EXPECT_EQ(escalaApoyo, 0);
    EXPECT_EQ(escalaCarga, 0.1);
    EXPECT_EQ(precision, 2);
}

TEST_F(LecturaDelModelo, EjemploDejaLosNudos)
{
    leer(kEjemplo);
    ASSERT_EQ(nudo.size(), 4u);
    const double x[] = {0, 0, 5, 5};
    const double y[] = {0, 3, 3, 0};
    for (int i = 0; i < 4; ++i) {
        const objNudo2d& n = nudo[static_cast<std::size_t>(i)];
        // The internal number is the position and the user number is the one in the file, here the
        // position plus one.
        EXPECT_EQ(n.getNoNudo(), i);
        EXPECT_EQ(n.getNoNudoUsuario(), i + 1);
        EXPECT_EQ(n.getX(), x[i]);
        EXPECT_EQ(n.getY(), y[i]);
        // Every node carries both combinations, loaded or not.
        ASSERT_EQ(n.getCantidadDeCombos(), 2);
        EXPECT_EQ(n.getNombreCombo(0), "U1");
        EXPECT_EQ(n.getNombreCombo(1), "U2");
    }
    // Each `apoyo:` row gives three codes (X, Y, rotation) and then the node. "1 1 0 4" holds node
    // 4 in X and Y and leaves its rotation free. Nodes with no row read as all zero.
    EXPECT_EQ(nudo[0].getApoyo(), Eigen::Vector3i(1, 1, 1));
    EXPECT_EQ(nudo[1].getApoyo(), Eigen::Vector3i(0, 0, 0));
    EXPECT_EQ(nudo[2].getApoyo(), Eigen::Vector3i(0, 0, 0));
    EXPECT_EQ(nudo[3].getApoyo(), Eigen::Vector3i(1, 1, 0));
    EXPECT_EQ(nudo[3].getResorteX(), 0.0);
    EXPECT_EQ(nudo[3].getResorteY(), 0.0);
    EXPECT_EQ(nudo[3].getResorteGiro(), 900.0);
    // `resorte: 0 0 900 4` sets only node 4's rotational spring. Node 2 has no spring row and
    // reads 0.
    EXPECT_EQ(nudo[1].getResorteGiro(), 0.0);

    // Only node 2 (position 1) carries a load: 12 along X in case V; U2 takes 0.8 V.
    for (int i = 0; i < 4; ++i)
        esperarFilaNudo(i, 0, 0, 0, 0);
    esperarFilaNudo(0, 0, 0, 0, 1);
    // `puntual: V 12 0 0 2` puts 12 along X on user node 2, position 1. U2 has 0.8 V, giving 9.6,
    // while U1 has no V.
    esperarFilaNudo(1, 0.8 * 12, 0, 0, 1);
    esperarFilaNudo(2, 0, 0, 0, 1);
    esperarFilaNudo(3, 0, 0, 0, 1);
}

TEST_F(LecturaDelModelo, EjemploDejaLasBarras)
{
    leer(kEjemplo);
    ASSERT_EQ(barra.size(), 3u);
    const int inicioUsuario[] = {1, 2, 4};
    const int finUsuario[] = {2, 3, 3};
    for (int i = 0; i < 3; ++i) {
        objBarra2d& b = barra[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.getNoBarraUsuario(), i + 1);
        EXPECT_EQ(b.getNudoInicioUsuario(), inicioUsuario[i]);
        EXPECT_EQ(b.getNudoFinalUsuario(), finUsuario[i]);
        // Internal node indices equal the user numbers minus one only because this file numbers
        // its nodes 1 to 4 consecutively.
        EXPECT_EQ(b.getNudoInicio(), inicioUsuario[i] - 1);
        EXPECT_EQ(b.getNudoFinal(), finUsuario[i] - 1);
        // Both section rows give E = 2e7, so every bar checks the same value.
        EXPECT_EQ(b.getModE(), 2e7);
        ASSERT_EQ(b.getCantidadDeCombos(), 2);
    }
    // Bar coordinates are those of its nodes: bar 1 runs from node 1 (0, 0) to node 2 (0, 3).
    EXPECT_EQ(barra[0].getXi(), 0.0);
    EXPECT_EQ(barra[0].getYi(), 0.0);
    EXPECT_EQ(barra[0].getXf(), 0.0);
    EXPECT_EQ(barra[0].getYf(), 3.0);
    EXPECT_EQ(barra[2].getXi(), 5.0);
    EXPECT_EQ(barra[2].getYf(), 3.0);

    // Columns: rectangle 0.3 x 0.3, A = 0.09, I = 0.3^4 / 12; the beam: the generic row.
    EXPECT_EQ(barra[0].getNombreDeSeccion(), "C30");
    // `seccionRectangular` assigns C30 to bars 1 and 3, the last two numbers of its row.
    EXPECT_EQ(barra[2].getNombreDeSeccion(), "C30");
    // The area and inertia are computed from 0.3 x 0.3, whose floating-point product is not
    // exactly 0.09, hence the tolerance. The generic section's values below are stored as given
    // and compared exactly.
    EXPECT_NEAR(barra[0].getArea(), 0.09, kTol);
    EXPECT_NEAR(barra[0].getInercia(), 0.000675, kTol);
    EXPECT_EQ(barra[1].getNombreDeSeccion(), "V1");
    EXPECT_EQ(barra[1].getArea(), 0.05);
    EXPECT_EQ(barra[1].getInercia(), 3e-3);
    // An end code of 1 is a rigid end and 0 a hinge. `articulacion: 1 0 2` hinges bar 2's end.
    // Column 1, which has no `articulacion:` row, still reads 1 at its end.
    EXPECT_EQ(barra[1].getArticulacionInicio(), 1);
    EXPECT_EQ(barra[1].getArticulacionFin(), 0);
    EXPECT_EQ(barra[0].getArticulacionFin(), 1);

    // Column 1 (angle +90 degrees): self weight w = 0.09 x 24 = 2.16 towards -Y is axial
    // -2.16; the wind V of 2 along +X is transverse -2 (local y points to -X).
    // U1 = 1.4 PP; U2 = 1.2 PP + 0.8 V.
    esperarFilaBarra(0, 0, -1.4 * 2.16, -1.4 * 2.16, 0, 0);
    // U2 on column 1 is 1.2 x 2.16 axial and 0.8 x 2 transverse. CV is loaded only on bar 2, so
    // its 1.6 adds nothing here.
    esperarFilaBarra(0, 1, -1.2 * 2.16, -1.2 * 2.16, -0.8 * 2, -0.8 * 2);
    // Beam (angle 0): w = 0.05 x 24 = 1.2 transverse -1.2; CV transverse -8.
    esperarFilaBarra(1, 0, 0, 0, -1.4 * 1.2, -1.4 * 1.2);
    // U2 on the beam: 1.2 x 1.2 + 1.6 x 8 = 14.24, downwards. Self weight is perpendicular to a
    // horizontal bar, so there is no axial part.
    esperarFilaBarra(1, 1, 0, 0, -1.2 * 1.2 - 1.6 * 8, -1.2 * 1.2 - 1.6 * 8);
    // Column 3: self weight only.
    esperarFilaBarra(2, 0, -1.4 * 2.16, -1.4 * 2.16, 0, 0);
    // Column 3 runs from node 4 (5, 0) up to node 3 (5, 3), also at +90 degrees, so its self
    // weight matches column 1's, with no wind.
    esperarFilaBarra(2, 1, -1.2 * 2.16, -1.2 * 2.16, 0, 0);
}

TEST_F(LecturaDelModelo, ReleerDaLasMismasLineasYElMismoModelo)
{
    const std::string primera = leer(kEjemplo);
    // A changed `escalaM` must be overwritten by the file's 0.05 on the reread, not kept.
    escalaM = 7;   // as the viewer's "+" key would leave it
    // The test empties the containers itself, so this checks that the second read rebuilds the
    // same model and prints the same lines.
    nudo.clear();
    barra.clear();
    EXPECT_EQ(leer(kEjemplo), primera);
    EXPECT_EQ(escalaM, 0.05);
    EXPECT_EQ(noNudos, 4);
    EXPECT_EQ(nudo[1].getCantidadDeCombos(), 2);
    esperarFilaNudo(1, 0.8 * 12, 0, 0, 1);
}

// --- Files from which no model can be built ------------------------------------------

namespace {

// These are the warnings of a text that has no scale label at all. `precision` is the only integer
// among them and is printed before `escalaCarga`.
const char* const kAvisosDeEscalas =
    "Advertencia: no se encontró ningún real con etiqueta escalaDeflexion:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaM:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaV:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaN:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaTexto:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaApoyo:\n"
    "Advertencia: no se encontró ningún entero con etiqueta precision:\n"
    "Advertencia: no se encontró ningún real con etiqueta escalaCarga:\n";

// The pointer vectors must also be size 0, not just the counts and containers.
void esperarModeloVacio()
{
    EXPECT_EQ(noNudos, 0);
    EXPECT_EQ(noBarras, 0);
    EXPECT_EQ(noCombos, 0);
    EXPECT_TRUE(nudo.empty());
    EXPECT_TRUE(barra.empty());
    EXPECT_EQ(punteroNudos.size(), 0);
    EXPECT_EQ(punteroBarras.size(), 0);
}

void esperarEscalasPorDefecto()
{
    EXPECT_EQ(escalaDef, 100);
    EXPECT_EQ(escalaM, 0.1);
    EXPECT_EQ(escalaV, 0.1);
    EXPECT_EQ(escalaN, 0.01);
    EXPECT_EQ(escalaTexto, 0.15);
    EXPECT_EQ(escalaApoyo, 0);
    EXPECT_EQ(escalaCarga, 0.1);
    EXPECT_EQ(precision, 3);
}

// `nombre` becomes the test's name, through the lambda at the instantiation.
struct CasoSinModelo {
    const char* nombre;
    const char* entrada;
    const char* consola;   // every line up to the scale warnings
};

// In NudosIncompletos, five values do not fill two rows of three, so the node table counts 0. In
// BarraDeUnSoloNudo, the end 2.5 is reported as node 2. Faults are printed in check order rather
// than row order: negative numbers first, then repeats, then undefined nodes, then bars that start
// and end at one node.
const CasoSinModelo kCasosSinModelo[] = {
    {"ArchivoVacio", "",
     "lectura de nudos OK Num Nudos = 0\n"
     "lectura de barras OK Num Barras = 0\n"
     "No se construye el modelo: no hay ninguna fila completa de nudos:\n"},
    {"NudosIncompletos", "nudos: 1 0 0 2 5\nbarras: 1 1 2",
     "Faltan datos para completar la matriz nudos:\n"
     "lectura de nudos OK Num Nudos = 0\n"
     "lectura de barras OK Num Barras = 1\n"
     "No se construye el modelo: no hay ninguna fila completa de nudos:\n"},
    {"NudoRepetido", "nudos: 1 0 0 1 5 0 2 5 3\nbarras: 1 1 2",
     "lectura de nudos OK Num Nudos = 3\n"
     "lectura de barras OK Num Barras = 1\n"
     "Error en nudos: fila 2: el nudo 1 ya está definido en la fila 1\n"
     "No se construye el modelo: corregir los errores de nudos: y barras:\n"},
    {"NudoNegativo", "nudos: -1 0 0 2 5 0",
     "lectura de nudos OK Num Nudos = 2\n"
     "lectura de barras OK Num Barras = 0\n"
     "Error en nudos: fila 1: el número de nudo -1 es negativo\n"
     "No se construye el modelo: corregir los errores de nudos: y barras:\n"},
    {"NudoDemasiadoGrande", "nudos: 1 0 0 1000001 5 0",
     "lectura de nudos OK Num Nudos = 2\n"
     "lectura de barras OK Num Barras = 0\n"
     "Error en nudos: fila 2: el número de nudo 1000001 pasa de 1000000\n"
     "No se construye el modelo: corregir los errores de nudos: y barras:\n"},
    {"BarraConNudoIndefinido", "nudos: 1 0 0 3 5 0\nbarras: 1 1 2 2 1 3",
     "lectura de nudos OK Num Nudos = 2\n"
     "lectura de barras OK Num Barras = 2\n"
     "Error en barras: fila 1: el nudo 2 de la barra 1 no está definido en nudos:\n"
     "No se construye el modelo: corregir los errores de nudos: y barras:\n"},
    {"BarraDeUnSoloNudo", "nudos: 1 0 0 2 5 0\nbarras: 1 1 2 2 2 2.5",
     "lectura de nudos OK Num Nudos = 2\n"
     "lectura de barras OK Num Barras = 2\n"
     "Error en barras: fila 2: la barra 2 empieza y termina en el nudo 2\n"
     "No se construye el modelo: corregir los errores de nudos: y barras:\n"},
    {"BarraRepetidaYNegativa", "nudos: 1 0 0 2 5 0\nbarras: 4 1 2 4 2 1 -3 1 2",
     "lectura de nudos OK Num Nudos = 2\n"
     "lectura de barras OK Num Barras = 3\n"
     "Error en barras: fila 3: el número de barra -3 es negativo\n"
     "Error en barras: fila 2: la barra 4 ya está definida en la fila 1\n"
     "No se construye el modelo: corregir los errores de nudos: y barras:\n"},
    // Every fault is listed, not only the first.
    {"TodosLosErrores", "nudos: 1 0 0 1 5 0 -2 0 0\nbarras: 1 1 9 1 1 1",
     "lectura de nudos OK Num Nudos = 3\n"
     "lectura de barras OK Num Barras = 2\n"
     "Error en nudos: fila 3: el número de nudo -2 es negativo\n"
     "Error en nudos: fila 2: el nudo 1 ya está definido en la fila 1\n"
     "Error en barras: fila 2: la barra 1 ya está definida en la fila 1\n"
     "Error en barras: fila 1: el nudo 9 de la barra 1 no está definido en nudos:\n"
     "Error en barras: fila 2: la barra 1 empieza y termina en el nudo 1\n"
     "No se construye el modelo: corregir los errores de nudos: y barras:\n"},
};

// Joins the reading fixture with the case parameter, so each case starts from the fixture's state.
class SinModelo : public LecturaDelModelo, public ::testing::WithParamInterface<CasoSinModelo> {};

TEST_P(SinModelo, ListaLosErroresYDejaElModeloVacio)
{
    const CasoSinModelo& caso = GetParam();
    // The leading newline keeps the appended rows apart from case texts that have no final
    // newline. The support and combination still build no model, and with no scale labels every
    // warning follows the case's lines.
    EXPECT_EQ(leer(std::string(caso.entrada) + "\napoyo: 1 1 1 1\ncombo: U 1 D\n"),
              std::string(caso.consola) + kAvisosDeEscalas);
    esperarModeloVacio();
    esperarEscalasPorDefecto();
}

INSTANTIATE_TEST_SUITE_P(Lectura, SinModelo, ::testing::ValuesIn(kCasosSinModelo),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace

TEST_F(LecturaDelModelo, ArchivoQueNoSePuedeAbrir)
{
    // Sets `nombreArchivo` and calls `funcionLeerArchivo` directly so that a path that does not
    // exist is handed to the reader.
    nombreArchivo = (directorio.camino() / "no-existe.txt").string();
    CapturaConsola consola;
    funcionLeerArchivo();
    EXPECT_EQ(consola.texto(), "No se puede abrir el archivo de entrada: " + nombreArchivo + "\n");
    esperarModeloVacio();
    esperarEscalasPorDefecto();
}

TEST_F(LecturaDelModelo, UnDirectorioNoEsUnArchivoDeEntrada)
{
    // A directory gets the same single line as a missing file, and the model stays empty.
    nombreArchivo = directorio.camino().string();
    CapturaConsola consola;
    funcionLeerArchivo();
    EXPECT_EQ(consola.texto(), "No se puede abrir el archivo de entrada: " + nombreArchivo + "\n");
    esperarModeloVacio();
}

// Only a regular file is an input file. A pipe (as /dev/fd/N from a process substitution)
// would be drained by the first of the reader's passes, a FIFO without a writer blocks
// whoever opens it, a device never ends: each gets the line of a file that cannot be
// opened, at once. The alarm turns a hang into a failure.
TEST_F(LecturaDelModelo, LoQueNoEsUnArchivoRegularNoSeLee)
{
    const std::string ejemplo = "nudos: 1 0 0 2 5 0\nbarras: 1 1 2\n";
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    // The short text fits in the pipe's buffer, so the write returns at once with every byte
    // written.
    ASSERT_EQ(write(tubo[1], ejemplo.data(), ejemplo.size()), static_cast<ssize_t>(ejemplo.size()));
    // With the write end closed, a read of the pipe would find the text and then end of file, so
    // the test needs no writer.
    close(tubo[1]);
    const std::string fifo = (directorio.camino() / "fifo").string();
    // No process ever opens this FIFO for writing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    const std::string rutas[] = {"/dev/fd/" + std::to_string(tubo[0]), fifo, "/dev/null", "/dev/zero"};
    alarm(20);
    for (const std::string& ruta : rutas) {
        nombreArchivo = ruta;
        CapturaConsola consola;
        funcionLeerArchivo();
        EXPECT_EQ(consola.texto(), "No se puede abrir el archivo de entrada: " + ruta + "\n");
        esperarModeloVacio();
        // The reader by itself finds no word in them either.
        claseLeerArchivo lector;
        lector.setNombreArchivo(ruta);
        // The pipe does hold one `nudos:` label, yet the count is 0: the reader gives up before
        // reading it.
        EXPECT_EQ(lector.getNoEtiquetas("nudos:"), 0) << ruta;
    }
    alarm(0);
    // Closes the read end, which stayed open so that its `/dev/fd` path named a live descriptor.
    close(tubo[0]);
}

TEST_F(LecturaDelModelo, TablaConErroresTomaIgualLasEscalasDelArchivo)
{
    // The repeated node 1 stops the model from being built, yet the file's `escalaM` and
    // `precision` still replace the defaults.
    leer("nudos: 1 0 0 1 5 0\nescalaM: 0.5\nprecision: 1");
    esperarModeloVacio();
    EXPECT_EQ(escalaM, 0.5);
    EXPECT_EQ(precision, 1);
}

TEST_F(LecturaDelModelo, ReleerUnArchivoEstropeadoVaciaElModeloAnterior)
{
    leer(kEjemplo);
    ASSERT_EQ(noNudos, 4);
    nudo.clear();
    barra.clear();
    // The earlier read set the counts to 4 and 3. A failed read must reset them and the pointer
    // vectors as well.
    leer("nudos: 1 0 0 1 5 0");
    esperarModeloVacio();
}

TEST_F(LecturaDelModelo, UnArchivoSinBarrasVaciaElPunteroDeBarrasAnterior)
{
    leer(kEjemplo);
    nudo.clear();
    barra.clear();
    // A file with nodes but no bars must shrink `punteroBarras` from the example's size 4 to 0.
    leer("nudos: 1 0 0");
    EXPECT_EQ(punteroBarras.size(), 0);
    EXPECT_TRUE(barra.empty());
}
