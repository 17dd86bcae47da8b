#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "capturaConsola.h"
#include "funcionSolucionU.h"
#include "invariantesModelo.h"
#include "modeloDePrueba.h"
#include "solucionDeTexto.h"
#include "variablesGlobales.h"

// The solver off the happy path: numbers at the ends of the double range, models with
// nothing free to move, and a model changed after its solve. Whatever the input, no NaN or
// infinity may reach a result: the solve either gives finite results or says in one line
// why it gives none. Mechanisms have tests of their own (mecanismosTest.cpp).

namespace {

struct CasoExtremo {
    const char* nombre;
    std::string entrada;
    const char* linea;   // what the solver says
    bool resuelve;
    double reaccionY;    // with nothing free to move: node 2's Ry under combination C1
};

void PrintTo(const CasoExtremo& caso, std::ostream* salida) { *salida << caso.nombre; }

// Sixty combinations of the case "P", combination Ck = k x P (k = 1 .. 60).
std::string sesentaCombos()
{
    std::string filas;
    for (int k = 1; k <= 60; ++k)
        filas += "combo: C" + std::to_string(k) + " " + std::to_string(k) + " P\n";
    return filas;
}

constexpr double kSeMueve = 0.0;   // reaccionY of a case in which something moves

// A bar from node 1 at the origin to node 2, section S (A, I, E, unit weight) on bar 1;
// node 1 fixed, node 2 free only along X unless the case says otherwise.
const CasoExtremo kCasosExtremos[] = {
    // hypot: L = 1e200 where the sum of squares overflows. The bar is horizontal (angle 0,
    // not pi/2), and its axial stiffness E A / L = 1e-200 is tiny but finite.
    {"Longitud1e200",
     "nudos: 1 0 0 2 1e200 0\nbarras: 1 1 2\napoyo: 1 1 1 1\napoyo: 0 1 1 2\n"
     "seccionGenerica: S 1 1 1 0 1\npuntual: P 1 0 0 2\ncombo: C 1 P\n",
     "", true, kSeMueve},
    // 1e-170 apart: no false zero length; then E I / L^3 overflows.
    {"SeparadosEnUnoEMenos170",
     "nudos: 1 0 0 2 1e-170 0\nbarras: 1 1 2\napoyo: 1 1 1 1\n"
     "seccionGenerica: S 1 1 1 0 1\npuntual: P 1 0 0 2\ncombo: C 1 P\n",
     "La barra 1 tiene rigideces no finitas: no se resuelve la estructura\n", false, kSeMueve},
    // L^3 = 1e-330 underflows to 0: an infinite bending stiffness.
    {"LongitudUnoEMenos110",
     "nudos: 1 0 0 2 0 1e-110\nbarras: 1 1 2\napoyo: 1 1 1 1\n"
     "seccionGenerica: S 1 1 1 0 1\npuntual: P 1 0 0 2\ncombo: C 1 P\n",
     "La barra 1 tiene rigideces no finitas: no se resuelve la estructura\n", false, kSeMueve},
    // 1e308 x 10 is beyond the range of a double.
    {"Factor1e308",
     "nudos: 1 0 0 2 3 0\nbarras: 1 1 2\napoyo: 1 1 1 1\n"
     "seccionGenerica: S 1 1 1 0 1\npuntual: V 10 0 0 2\ncombo: C 1e308 V\n",
     "El nudo 2 tiene cargas no finitas: no se resuelve la estructura\n", false, kSeMueve},
    // A x unit weight = 1e400: the self weight's global components are inf x 0 = NaN.
    {"PesoPropioDesbordado",
     "nudos: 1 0 0 2 3 0\nbarras: 1 1 2\napoyo: 1 1 1 1\n"
     "seccionGenerica: S 1e200 1 1 1e200 1\npesoPropio: PP\ncombo: C 1 PP\n",
     "La barra 1 tiene cargas no finitas: no se resuelve la estructura\n", false, kSeMueve},
    // Finite data, infinite answer: u = P L / (E A) = 1e300 x 1 / 1e-300.
    {"DesplazamientoDesbordado",
     "nudos: 1 0 0 2 1 0\nbarras: 1 1 2\napoyo: 1 1 1 1\napoyo: 0 1 1 2\n"
     "seccionGenerica: S 1 1 1e-300 0 1\npuntual: P 1e300 0 0 2\ncombo: C 1 P\n",
     "El nudo 2 tiene desplazamientos no finitos: no se resuelve la estructura\n", false, kSeMueve},
    // Both nodes fixed, P = 10 down at node 2, under 60 combinations: no direction is free,
    // nothing moves, and the load at a held direction is its reaction, Ry = 10 k in Ck.
    {"SinDireccionesLibres",
     "nudos: 1 0 0 2 5 0\nbarras: 1 1 2\napoyo: 1 1 1 1 2\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 -10 0 2\n" + sesentaCombos(),
     "", true, 10.0},
    // A beam 5 long hinged at both ends on two pins under w = 2 down, 60 combinations: its
    // two free directions are the idle rotations; nothing moves and each pin takes
    // w L / 2 = 5 k in Ck.
    {"LibresSoloInactivas",
     "nudos: 1 0 0 2 5 0\nbarras: 1 1 2\napoyo: 1 1 0 1 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\ndistribuidaLocal: P 0 0 -2 -2 1\n" + sesentaCombos(),
     "Direcciones sin rigidez: 2 (nudo 1, dirección giro; nudo 2, dirección giro); "
     "sus desplazamientos se toman 0\n", true, 5.0},
};

class Extremos : public SolucionExtrema, public ::testing::WithParamInterface<CasoExtremo> {};

TEST_P(Extremos, NingunResultadoNoFinito)
{
    const CasoExtremo& caso = GetParam();
    const std::string texto = leerYResolver(caso.entrada);
    ASSERT_EQ(noNudos, 2);
    EXPECT_EQ(texto, caso.linea);
    EXPECT_EQ(resultadoNoFinito(), "");
    // A refused solve leaves no result anywhere; an accepted one leaves them everywhere.
    EXPECT_EQ(nudo[1].tieneResultados(0), caso.resuelve);
    EXPECT_EQ(barra[0].tieneResultados(0), caso.resuelve);
    EXPECT_EQ(u.size() > 0, caso.resuelve);
    if (caso.reaccionY == kSeMueve)
        return;
    ASSERT_EQ(noCombos, 60);
    EXPECT_TRUE(u.isZero(0.0));
    for (int c = 0; c < noCombos; ++c) {
        const double k = c + 1.0;
        EXPECT_NEAR(nudoUsuario(2).getReaccionY(c), caso.reaccionY * k, 1e-12 * caso.reaccionY * k) << "C" << k;
        EXPECT_NEAR(nudoUsuario(1).getReaccionY(c) + nudoUsuario(2).getReaccionY(c), 10.0 * k, 1e-12 * 10.0 * k)
            << "C" << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Extremos, ::testing::ValuesIn(kCasosExtremos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Axial bar 1e200 long, E A = 1, P = 1 along X: u = P L / (E A) = 1e200 and Rx = -1.
TEST_F(SolucionExtrema, BarraDe1e200EsHorizontal)
{
    EXPECT_EQ(leerYResolver(kCasosExtremos[0].entrada), "");
    EXPECT_EQ(barra[0].getAngulo(), 0.0);
    EXPECT_DOUBLE_EQ(barra[0].getLongitud(), 1e200);
    EXPECT_DOUBLE_EQ(nudoUsuario(2).getDesplazamientoX(0), 1e200);
    EXPECT_DOUBLE_EQ(nudoUsuario(1).getReaccionX(0), -1.0);
}

// Stiffnesses far apart in size: a spring beside a bar, a bar of extreme length or
// section. None is a mechanism, and each solves to its closed form with no line.
struct CasoResorte {
    const char* nombre;
    double k;
};

void PrintTo(const CasoResorte& caso, std::ostream* salida) { *salida << caso.nombre; }

const CasoResorte kCasosResorte[] = {{"Resorte1e12", 1e12}, {"Resorte1e20", 1e20}, {"Resorte1e22", 1e22}};

class ResorteRigido : public SolucionExtrema, public ::testing::WithParamInterface<CasoResorte> {};

// A spring stiff enough is a support: the simply supported beam. End rotations
// -/+ q L^3 / (24 E I) = 1250 / 1.44e6, end moments 0, midspan q L^2 / 8 = 31.25 (sagging,
// positive). A spring of 1e12 lets node 2 sink 25 / 1e12, which turns the beam by 5e-12.
TEST_P(ResorteRigido, ApoyoSimple)
{
    // Beam 5 long, E I = 2e7 x 3e-3 = 6e4, under q = 10 down; pinned at node 1 (rotation
    // free) and on a spring k in Y at node 2, X free there.
    char entrada[512];
    std::snprintf(entrada, sizeof entrada,
                  "nudos: 1 0 0 2 5 0\nbarras: 1 1 2\napoyo: 1 1 0 1\nresorte: 0 %.17g 0 2\n"
                  "seccionGenerica: S 0.05 3e-3 2e7 0 1\ndistribuidaLocal: Q 0 0 -10 -10 1\ncombo: C 1 Q\n",
                  GetParam().k);
    EXPECT_EQ(leerYResolver(entrada), "");
    const double giro = 10.0 * 125.0 / (24.0 * 2e7 * 3e-3);
    EXPECT_NEAR(nudoUsuario(1).getGiroZ(0), -giro, 1e-8 * giro);
    EXPECT_NEAR(nudoUsuario(2).getGiroZ(0), giro, 1e-8 * giro);
    const Eigen::MatrixXd M = barra[0].getSolicitacionMomento(0, 3);
    EXPECT_NEAR(M(1, 0), 0.0, 1e-9 * 31.25);
    EXPECT_NEAR(M(1, 1), 31.25, 1e-9 * 31.25);
    EXPECT_NEAR(M(1, 2), 0.0, 1e-9 * 31.25);
    // Equilibrium: each end carries half of q L = 50.
    EXPECT_NEAR(nudoUsuario(1).getReaccionY(0), 25.0, 1e-9 * 25.0);
    EXPECT_NEAR(nudoUsuario(2).getReaccionY(0), 25.0, 1e-9 * 25.0);
    EXPECT_EQ(resultadoNoFinito(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, ResorteRigido, ::testing::ValuesIn(kCasosResorte),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct CasoVoladizo {
    const char* nombre;
    double L;
    double A;
};

void PrintTo(const CasoVoladizo& caso, std::ostream* salida) { *salida << caso.nombre; }

// Cantilever along X, fixed at node 1, E = I = 1, tip load P = 1 down at node 2.
const CasoVoladizo kCasosVoladizo[] = {
    {"Longitud1e100", 1e100, 1.0},          // E A / L = 1e-100 beside 12 E I / L^3 = 1.2e-299
    {"LongitudUnoEMenos100", 1e-100, 1.0},   // 12 E I / L^3 = 1.2e301 beside 4 E I / L = 4e100
    {"Area1e200", 2.0, 1e200},              // E A / L = 5e199 beside 12 E I / L^3 = 1.5
};

class VoladizoExtremo : public SolucionExtrema, public ::testing::WithParamInterface<CasoVoladizo> {};

// uy = -P L^3 / (3 E I), tip rotation -P L^2 / (2 E I); the fixed end reacts with
// Ry = P and M = P L.
TEST_P(VoladizoExtremo, FlechaEnElExtremo)
{
    const double L = GetParam().L;
    char entrada[512];
    std::snprintf(entrada, sizeof entrada,
                  "nudos: 1 0 0 2 %.17g 0\nbarras: 1 1 2\napoyo: 1 1 1 1\n"
                  "seccionGenerica: S %.17g 1 1 0 1\npuntual: P 0 -1 0 2\ncombo: C 1 P\n",
                  L, GetParam().A);
    EXPECT_EQ(leerYResolver(entrada), "");
    const double flecha = L * L * L / 3.0;
    const double giro = L * L / 2.0;
    EXPECT_NEAR(nudoUsuario(2).getDesplazamientoY(0), -flecha, 1e-9 * flecha);
    EXPECT_NEAR(nudoUsuario(2).getGiroZ(0), -giro, 1e-9 * giro);
    EXPECT_NEAR(nudoUsuario(1).getReaccionY(0), 1.0, 1e-9);
    EXPECT_NEAR(nudoUsuario(1).getReaccionM(0), L, 1e-9 * L);
    EXPECT_EQ(resultadoNoFinito(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, VoladizoExtremo, ::testing::ValuesIn(kCasosVoladizo),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Simply supported beams of extreme length under a uniform load q = -Q: the solve gives
// finite results and says nothing, and the deflected shape is finite too, its mid-span
// point at 5 Q L^4 / (384 E I) times the scale (E = 1, I as given; every step of that
// product representable as written).
TEST_F(SolucionExtrema, VigaDeLongitudExtremaTieneDeformadaFinita)
{
    struct Caso { const char* L; double longitud; double Q; };
    const Caso casos[] = {{"1e77", 1e77, -1e4}, {"1e100", 1e100, -1.0}};
    for (const Caso& k : casos) {
        prueba::reiniciarEstado();
        const std::string texto = leerYResolver(std::string("nudos: 1 0 0 2 ") + k.L + " 0\nbarras: 1 1 2\n"
                                                "apoyo: 1 1 0 1\napoyo: 0 1 0 2\nseccionGenerica: S 1 1e100 1 0 1\n"
                                                "distribuidaLocal: Q 0 0 " + std::to_string(k.Q) + " "
                                                + std::to_string(k.Q) + " 1\ncombo: C 1 Q\n");
        EXPECT_EQ(texto, "") << k.L;
        EXPECT_EQ(resultadoNoFinito(), "") << k.L;
        const double L = k.longitud;
        for (double escala : {1.0, escalaDef}) {
            const Eigen::MatrixXd forma = barra[0].getBarraDeformada(0, 21, escala);
            const double flecha = 5 * k.Q / 384 * (L / 1e100) * L * L * L * escala;
            EXPECT_NEAR(forma(1, 10), flecha, 1e-9 * std::abs(flecha)) << k.L << ", escala " << escala;
        }
    }
}

// A combination added to every node and bar of a solved model: the bars keep the
// equivalent loads of their first solve, one column, and a second solve must not read two.
TEST_F(SolucionExtrema, ComboAgregadoTrasResolverNoSeLee)
{
    prueba::voladizoResuelto();
    ASSERT_TRUE(barra[0].tieneResultados(0));

    prueba::agregarCombo("C2", 2.0, "W");
    ASSERT_EQ(noCombos, 2);
    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "La barra 1 tiene 1 de 2 combos: no se resuelve la estructura\n");
    EXPECT_EQ(u.size(), 0);
    // Nor does any result of the first solve stay behind.
    for (int c = 0; c < 2; ++c) {
        EXPECT_FALSE(nudo[1].tieneResultados(c));
        EXPECT_FALSE(barra[0].tieneResultados(c));
    }
}

}  // namespace
