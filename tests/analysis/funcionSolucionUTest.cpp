#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "archivosTemporales.h"
#include "capturaConsola.h"
#include "funcionLeerArchivo.h"
#include "funcionSolucionU.h"
#include "modeloDePrueba.h"
#include "variablesGlobales.h"

// Solver tests: first on frames built through the setters, then whole-pipeline checks
// from input texts through funcionLeerArchivo and funcionSolucionU against closed forms.

namespace {

constexpr double kTolRel = 1e-9;

void esperarCerca(double obtenido, double esperado, double escala)
{
    EXPECT_NEAR(obtenido, esperado, kTolRel * escala);
}

class SolucionU : public ::testing::Test {
protected:
    void SetUp() override { prueba::reiniciarEstado(); }
    void TearDown() override { prueba::reiniciarEstado(); }
};

// Cantilever of length L = 4, E I = 2e4, tip load P = 10 downwards at the free node.
void armarVoladizo()
{
    prueba::agregarNudo(0, 0, 1, 1, 1);
    prueba::agregarNudo(4, 0, 0, 0, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    nudo[1].setCargaPuntual("P", 0, -10, 0);
    prueba::agregarCombo("C1", 1.0, "P");
}

TEST_F(SolucionU, VoladizoConCargaEnElExtremo)
{
    armarVoladizo();
    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "");

    // uy = -P L^3 / (3 E I) = -10 * 64 / 6e4; rotation = -P L^2 / (2 E I) = -160 / 4e4.
    const double P = 10, L = 4, EI = 2e4;
    esperarCerca(nudo[1].getDesplazamientoX(0), 0.0, 1.0);
    esperarCerca(nudo[1].getDesplazamientoY(0), -P * L * L * L / (3 * EI), 1.0);
    esperarCerca(nudo[1].getGiroZ(0), -P * L * L / (2 * EI), 1.0);
    // Held node: Rx = 0, Ry = P, Mz = P L; free node residuals 0.
    esperarCerca(nudo[0].getReaccionX(0), 0.0, P);
    esperarCerca(nudo[0].getReaccionY(0), P, P);
    esperarCerca(nudo[0].getReaccionM(0), P * L, P * L);
    for (int k = 3; k < 6; ++k)
        esperarCerca(reacciones(k, 0), 0.0, P * L);
    EXPECT_EQ(noLibres, 3);
    ASSERT_EQ(gdlLibres.size(), 3u);
    EXPECT_EQ(gdlLibres[0], 3);
    EXPECT_EQ(gdlLibres[2], 5);
    EXPECT_EQ(kLL.rows(), 3);
    EXPECT_EQ(u.rows(), 6);
    EXPECT_EQ(u.cols(), 1);
    EXPECT_TRUE(barra[0].tieneResultados(0));
}

TEST_F(SolucionU, CargaEnDireccionSujetaSoloEntraEnLaReaccion)
{
    armarVoladizo();
    nudo[0].setCargaPuntual("H", 10, 0, 0);
    prueba::agregarCombo("C2", 1.0, "H");
    funcionSolucionU();
    // Px = 10 at a held X: nothing moves, Rx = -10.
    esperarCerca(nudo[1].getDesplazamientoX(1), 0.0, 1.0);
    esperarCerca(nudo[1].getDesplazamientoY(1), 0.0, 1.0);
    esperarCerca(nudo[0].getReaccionX(1), -10.0, 10.0);
    esperarCerca(nudo[0].getReaccionY(1), 0.0, 10.0);
}

// Codes 2 and -1 hold their direction like 1: same displacements and reactions.
TEST_F(SolucionU, CodigosDistintosDeCeroYUnoSujetan)
{
    armarVoladizo();
    funcionSolucionU();
    const double uyReferencia = nudo[1].getDesplazamientoY(0);
    const double mReferencia = nudo[0].getReaccionM(0);

    prueba::reiniciarEstado();
    prueba::agregarNudo(0, 0, 2, -1, 2);
    prueba::agregarNudo(4, 0, 0, 0, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    nudo[1].setCargaPuntual("P", 0, -10, 0);
    prueba::agregarCombo("C1", 1.0, "P");
    funcionSolucionU();
    EXPECT_EQ(noLibres, 3);
    EXPECT_EQ(nudo[0].getDesplazamientoY(0), 0.0);
    esperarCerca(nudo[1].getDesplazamientoY(0), uyReferencia, std::abs(uyReferencia));
    esperarCerca(nudo[0].getReaccionM(0), mReferencia, std::abs(mReferencia));
}

// A mechanism: a beam on two rollers can slide along X. The solve keeps what the
// factorisation gives and one line names a node and the direction.
TEST_F(SolucionU, MecanismoAvisaNudoYDireccion)
{
    prueba::agregarNudo(0, 0, 0, 1, 0);
    prueba::agregarNudo(5, 0, 0, 1, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    nudo[1].setCargaPuntual("P", 0, 0, 3);
    prueba::agregarCombo("C1", 1.0, "P");

    CapturaConsola consola;
    funcionSolucionU();
    const std::string texto = consola.texto();
    const bool nudo1 = texto == "Estructura inestable (mecanismo): nudo 1, dirección X\n";
    const bool nudo2 = texto == "Estructura inestable (mecanismo): nudo 2, dirección X\n";
    EXPECT_TRUE(nudo1 || nudo2) << texto;
    for (Eigen::Index i = 0; i < u.rows(); ++i)
        EXPECT_TRUE(std::isfinite(u(i, 0)));
    EXPECT_TRUE(nudo[1].tieneResultados(0));
}

// A free rotation that no bar stiffens (the bar's end hinged) and nothing loads is no
// mechanism: it is named with its node and left at 0.
TEST_F(SolucionU, GiroSinRigidezAvisaSuNudo)
{
    prueba::agregarNudo(0, 0, 1, 1, 1);
    prueba::agregarNudo(5, 0, 1, 1, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0).setArticulacion(1, 0);
    prueba::agregarCombo("C1", 1.0, "P");

    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "Dirección sin rigidez: nudo 2, dirección giro; su desplazamiento se toma 0\n");
    EXPECT_EQ(nudo[1].getGiroZ(0), 0.0);
}

// Every direction held: nothing to factorise, u is zero and the reactions are -pCombo.
// Fixed-fixed beam, uniform w = 6 downwards, L = 5: Ry = w L / 2 = 15 at each end,
// Mz = +w L^2 / 12 = 12.5 at the start and -12.5 at the end.
TEST_F(SolucionU, SinDireccionesLibres)
{
    prueba::agregarNudo(0, 0, 1, 1, 1);
    prueba::agregarNudo(5, 0, 1, 1, 1);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0).setCargaLocal("W", 0, 0, -6, -6);
    prueba::agregarCombo("C1", 1.0, "W");

    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "");
    EXPECT_EQ(noLibres, 0);
    EXPECT_EQ(kLL.size(), 0);
    ASSERT_EQ(u.rows(), 6);
    ASSERT_EQ(u.cols(), 1);
    EXPECT_TRUE(u.isZero(0.0));
    EXPECT_TRUE(reacciones.isApprox(-pCombo));
    esperarCerca(nudo[0].getReaccionY(0), 15.0, 15.0);
    esperarCerca(nudo[1].getReaccionY(0), 15.0, 15.0);
    esperarCerca(nudo[0].getReaccionM(0), 12.5, 12.5);
    esperarCerca(nudo[1].getReaccionM(0), -12.5, 12.5);
    // Fixed-end moment -w L^2 / 12: M(0) = M(L) = -12.5 (hogging); mid-span +w L^2 / 24.
    const Eigen::MatrixXd M = barra[0].getSolicitacionMomento(0, 3);
    esperarCerca(M(1, 0), -12.5, 12.5);
    esperarCerca(M(1, 1), 6.25, 12.5);
    esperarCerca(M(1, 2), -12.5, 12.5);
}

TEST_F(SolucionU, NudoConMenosCombosNoSeResuelve)
{
    armarVoladizo();
    noCombos = 2;
    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "El nudo 1 tiene 1 de 2 combos: no se resuelve la estructura\n");
    EXPECT_EQ(kEstructura.size(), 0);
    EXPECT_EQ(u.size(), 0);
    EXPECT_FALSE(nudo[1].tieneResultados(0));
    EXPECT_FALSE(barra[0].tieneResultados(0));
}

TEST_F(SolucionU, BarraConMenosCombosNoSeResuelve)
{
    armarVoladizo();
    for (objNudo2d& n : nudo)
        n.setCombo("C2", 1.0, "P");
    noCombos = 2;
    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "La barra 1 tiene 1 de 2 combos: no se resuelve la estructura\n");
    EXPECT_EQ(kEstructura.size(), 0);
}

// 100000 nodes, all free, one combination: 3N = NL = 3e5. kEstructura (3e5)^2, kLL and the
// LU's copy 2 (3e5)^2, and the five columns of loads and results 5 x 3e5: 2.7e11 + 1.5e6
// reals of 8 bytes, 2160.012 GB, which the stream's six digits print as 2160.01. Nothing is
// allocated.
TEST_F(SolucionU, ModeloQueNoCabeEnMemoria)
{
    for (int i = 0; i < 100000; ++i)
        prueba::agregarNudo(i, 0, 0, 0, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    prueba::agregarCombo("C1", 1.0, "P");

    EXPECT_EQ(pasosSolucion::memoriaNecesaria(), 8.0 * (2.7e11 + 1.5e6));
    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "No hay memoria para resolver la estructura: se necesitan 2160.01 GB\n");
    EXPECT_EQ(kEstructura.size(), 0);
    EXPECT_EQ(noLibres, 0);
    EXPECT_FALSE(nudo[0].tieneResultados(0));
}

// A node without displacements: given reactions again, it still has no results. (A node
// that kept an earlier solve's displacements would have them back.) Without springs, so
// that the reactions do not read the displacements.
bool sinDesplazamientos(objNudo2d n)
{
    n.setResorte(0, 0, 0);
    n.setReacciones(Eigen::MatrixXd::Zero(3, 1));
    return !n.tieneResultados(0);
}

// A solved model that grows beyond memory: the refusal leaves no result of the first solve.
TEST_F(SolucionU, RechazoPorMemoriaOlvidaLaSolucionAnterior)
{
    prueba::voladizoResuelto();
    ASSERT_TRUE(nudo[1].tieneResultados(0));
    ASSERT_TRUE(barra[0].tieneResultados(0));

    for (int i = 2; i < 100000; ++i) {
        prueba::agregarNudo(i, 0, 0, 0, 0);
        nudo.back().setCombo("C1", 1.0, "W");
    }
    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto().rfind("No hay memoria para resolver la estructura: ", 0), 0u) << consola.texto();
    EXPECT_FALSE(nudo[0].tieneResultados(0));
    EXPECT_FALSE(nudo[1].tieneResultados(0));
    EXPECT_FALSE(barra[0].tieneResultados(0));
    EXPECT_TRUE(sinDesplazamientos(nudo[1]));
}

// Every way of refusing a solve, after a good one: no node keeps its displacements.
TEST_F(SolucionU, RechazoTrasUnaSolucionNoDejaDesplazamientos)
{
    struct Caso { const char* nombre; void (*estropear)(); };
    const Caso casos[] = {
        {"combos", [] { noCombos = 2; }},
        {"cargas", [] { nudo[1].setCargaPuntual("X", 1e308, 0, 0); nudo[1].setCombo("C1", 10, "X"); }},
        {"rigideces", [] { nudo[1].setResorte(0, std::numeric_limits<double>::infinity(), 0); }},
    };
    for (const Caso& k : casos) {
        prueba::reiniciarEstado();
        prueba::voladizoResuelto();
        ASSERT_TRUE(nudo[1].tieneResultados(0)) << k.nombre;
        ASSERT_FALSE(sinDesplazamientos(nudo[1])) << k.nombre;   // the check sees them
        k.estropear();
        CapturaConsola consola;
        funcionSolucionU();
        EXPECT_NE(consola.texto(), "") << k.nombre;
        EXPECT_EQ(u.size(), 0) << k.nombre << ": " << consola.texto();
        EXPECT_TRUE(sinDesplazamientos(nudo[0])) << k.nombre;
        EXPECT_TRUE(sinDesplazamientos(nudo[1])) << k.nombre;
    }
}

// Without a load combination there is nothing to solve: the analysis state stays empty.
TEST_F(SolucionU, SinCombinacionesNoHaceNada)
{
    prueba::agregarNudo(0, 0, 1, 1, 1);
    prueba::agregarNudo(4, 0, 0, 0, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "");
    EXPECT_EQ(kEstructura.size(), 0);
    EXPECT_FALSE(nudo[1].tieneResultados(0));
}

// A second run on a smaller model leaves nothing of the first.
TEST_F(SolucionU, NuevaCorridaRedimensionaTodo)
{
    prueba::agregarNudo(0, 0, 1, 1, 1);
    prueba::agregarNudo(4, 0, 0, 0, 0);
    prueba::agregarNudo(8, 0, 0, 0, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    prueba::agregarBarra(1, 2, 1e4, 1.0, 2.0);
    prueba::agregarCombo("C1", 1.0, "P");
    prueba::agregarCombo("C2", 1.0, "P");
    funcionSolucionU();
    EXPECT_EQ(kEstructura.rows(), 9);

    prueba::reiniciarEstado();
    armarVoladizo();
    funcionSolucionU();
    EXPECT_EQ(kEstructura.rows(), 6);
    EXPECT_EQ(pCombo.cols(), 1);
    EXPECT_EQ(u.rows(), 6);
    EXPECT_EQ(reacciones.cols(), 1);
    EXPECT_EQ(gdlLibres.size(), 3u);
    EXPECT_EQ(kLL.rows(), 3);
    EXPECT_EQ(uLibres.rows(), 3);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Whole pipeline: input text -> funcionLeerArchivo -> funcionSolucionU -> node and bar
// results. Unless a case says otherwise E I = 1e4 x 2 = 2e4 and A = 1 (section "S").

namespace {

const objNudo2d& nudoUsuario(int n) { return nudo[static_cast<std::size_t>(punteroNudos[n])]; }
objBarra2d& barraUsuario(int m) { return barra[static_cast<std::size_t>(punteroBarras[m])]; }

struct CasoPortico {
    const char* nombre;
    const char* entrada;
    void (*comprobar)();   // closed-form checks of this case, written by hand
};

void PrintTo(const CasoPortico& caso, std::ostream* salida) { *salida << caso.nombre; }

// Resultant of the applied loads of combination c about the origin: [Fx, Fy, Mz]. The
// bars' distributed loads are integrated here from their combined intensities, not taken
// from their equivalent nodal loads.
Eigen::Vector3d cargasAplicadas(int c)
{
    Eigen::Vector3d total = Eigen::Vector3d::Zero();
    for (const objNudo2d& n : nudo) {
        const Eigen::MatrixXd P = n.getCargasGlobales();
        total += Eigen::Vector3d(P(c, 0), P(c, 1), P(c, 2) + n.getX() * P(c, 1) - n.getY() * P(c, 0));
    }
    for (objBarra2d& b : barra) {
        const double L = b.getLongitud();
        const double th = b.getAngulo();
        const Eigen::Vector2d e(std::cos(th), std::sin(th));    // local x
        const Eigen::Vector2d t(-std::sin(th), std::cos(th));   // local y
        const Eigen::Vector2d inicio(b.getXi(), b.getYi());
        const Eigen::RowVector4d q = b.getMatrizCargasCombo().row(c);
        const double axial = (q(0) + q(1)) * L / 2;             // integral of f(x)
        const double transversal = (q(2) + q(3)) * L / 2;       // integral of q(x)
        const double momentoPropio = L * L * (q(2) / 6 + q(3) / 3);   // integral of x q(x)
        const Eigen::Vector2d fuerza = axial * e + transversal * t;
        const double brazo = inicio.x() * fuerza.y() - inicio.y() * fuerza.x();
        total += Eigen::Vector3d(fuerza.x(), fuerza.y(), brazo + momentoPropio);
    }
    return total;
}

Eigen::Vector3d reaccionesTotales(int c)
{
    Eigen::Vector3d total = Eigen::Vector3d::Zero();
    for (const objNudo2d& n : nudo) {
        const double rx = n.getReaccionX(c), ry = n.getReaccionY(c), m = n.getReaccionM(c);
        total += Eigen::Vector3d(rx, ry, m + n.getX() * ry - n.getY() * rx);
    }
    return total;
}

class PorticoDesdeArchivo : public ::testing::TestWithParam<CasoPortico> {
protected:
    void SetUp() override { prueba::reiniciarEstado(); }
    void TearDown() override { prueba::reiniciarEstado(); }

    void leerYResolver(const std::string& texto)
    {
        nombreArchivo = directorio.escribir("entrada.txt", texto);
        CapturaConsola consola;   // the reader's progress lines
        funcionLeerArchivo();
        ASSERT_GT(noNudos, 0);
        ASSERT_GT(noBarras, 0);
        ASSERT_GT(noCombos, 0);
        funcionSolucionU();
        // The solve itself has nothing to say about a sound frame.
        EXPECT_EQ(consola.texto().find("inestable"), std::string::npos) << consola.texto();
    }

    DirectorioTemporal directorio;
};

TEST_P(PorticoDesdeArchivo, FormaCerradaYEquilibrio)
{
    leerYResolver(GetParam().entrada);
    ASSERT_FALSE(HasFatalFailure());
    GetParam().comprobar();

    for (int c = 0; c < noCombos; ++c) {
        const Eigen::Vector3d cargas = cargasAplicadas(c);
        const Eigen::Vector3d reacc = reaccionesTotales(c);
        const double escala = 1 + cargas.cwiseAbs().maxCoeff() + reacc.cwiseAbs().maxCoeff();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(reacc(k) + cargas(k), 0.0, 1e-9 * escala) << "combo " << c << ", componente " << k;
        for (int g : gdlLibres)
            EXPECT_NEAR(reacciones(g, c), 0.0, 1e-9 * escala) << "combo " << c << ", gdl " << g;
    }
}

constexpr double EI = 2e4;

void esperar(double obtenido, double esperado)
{
    EXPECT_NEAR(obtenido, esperado, 1e-8 * (1e-6 + std::abs(esperado)));
}

const CasoPortico kCasosPortico[] = {
    // Cantilever L = 4, tip load P = 10 down: uy = -P L^3 / (3 E I), rotation
    // -P L^2 / (2 E I); fixed end Ry = P, Mz = P L; bar moment -P L at the support (hogging).
    {"VoladizoCargaPuntual",
     "nudos: 1 0 0 2 4 0 barras: 1 1 2 apoyo: 1 1 1 1 seccionGenerica: S 1 2 1e4 0 1 "
     "puntual: P 0 -10 0 2 combo: C1 1 P",
     [] {
         esperar(nudoUsuario(2).getDesplazamientoY(0), -10 * 64 / (3 * EI));
         esperar(nudoUsuario(2).getGiroZ(0), -10 * 16 / (2 * EI));
         esperar(nudoUsuario(1).getReaccionY(0), 10);
         esperar(nudoUsuario(1).getReaccionM(0), 40);
         const Eigen::MatrixXd M = barraUsuario(1).getSolicitacionMomento(0, 2);
         esperar(M(1, 0), -40);
         EXPECT_NEAR(M(1, 1), 0.0, 1e-9 * 40);
         esperar(barraUsuario(1).getSolicitacionCortante(0, 2)(1, 0), 10);
     }},
    // Cantilever L = 4, uniform w = 3 down: uy = -w L^4 / (8 E I), rotation
    // -w L^3 / (6 E I); Ry = w L = 12, Mz = w L^2 / 2 = 24. The zero shear lies at the
    // free end, not inside: no maximum.
    {"VoladizoCargaUniforme",
     "nudos: 1 0 0 2 4 0 barras: 1 1 2 apoyo: 1 1 1 1 seccionGenerica: S 1 2 1e4 0 1 "
     "distribuidaLocal: W 0 0 -3 -3 1 combo: C1 1 W",
     [] {
         esperar(nudoUsuario(2).getDesplazamientoY(0), -3 * 256 / (8 * EI));
         esperar(nudoUsuario(2).getGiroZ(0), -3 * 64 / (6 * EI));
         esperar(nudoUsuario(1).getReaccionY(0), 12);
         esperar(nudoUsuario(1).getReaccionM(0), 24);
         esperar(barraUsuario(1).getSolicitacionMomento(0, 2)(1, 0), -24);
         EXPECT_EQ(barraUsuario(1).getXvcero(0), -1.0);
         EXPECT_EQ(barraUsuario(1).getMmax(0), 0.0);
     }},
    // Simply supported L = 6, uniform w = 2 down: end rotations -+ w L^3 / (24 E I), Ry =
    // w L / 2 = 6 each, zero shear at L / 2 with M = w L^2 / 8 = 9, mid-span deflection
    // -5 w L^4 / (384 E I).
    {"SimplementeApoyadaUniforme",
     "nudos: 1 0 0 2 6 0 barras: 1 1 2 apoyo: 1 1 0 1 apoyo: 0 1 0 2 "
     "seccionGenerica: S 1 2 1e4 0 1 distribuidaGlobal: W 2 2 0 -1 1 combo: C1 1 W",
     [] {
         esperar(nudoUsuario(1).getGiroZ(0), -2 * 216 / (24 * EI));
         esperar(nudoUsuario(2).getGiroZ(0), 2 * 216 / (24 * EI));
         esperar(nudoUsuario(1).getReaccionY(0), 6);
         esperar(nudoUsuario(2).getReaccionY(0), 6);
         esperar(barraUsuario(1).getXvcero(0), 3);
         esperar(barraUsuario(1).getMmax(0), 9);
         esperar(barraUsuario(1).getBarraDeformada(0, 3, 1.0)(1, 1), -5 * 2 * 1296 / (384 * EI));
     }},
    // Simply supported L = 6, trapezoidal load from 1 to 3 down: W = 12 with its
    // resultant at L (qi + 2 qf) / (3 (qi + qf)) = 3.5, so RA = 5, RB = 7. Shear
    // 5 - x - x^2 / 6 vanishes at x0 = -3 + sqrt 39, where M = 5 x0 - x0^2 / 2 - x0^3 / 18.
    {"SimplementeApoyadaTrapecial",
     "nudos: 1 0 0 2 6 0 barras: 1 1 2 apoyo: 1 1 0 1 apoyo: 0 1 0 2 "
     "seccionGenerica: S 1 2 1e4 0 1 distribuidaLocal: T 0 0 -1 -3 1 combo: C1 1 T",
     [] {
         const double x0 = -3 + std::sqrt(39.0);
         esperar(nudoUsuario(1).getReaccionY(0), 5);
         esperar(nudoUsuario(2).getReaccionY(0), 7);
         esperar(barraUsuario(1).getSolicitacionCortante(0, 2)(1, 0), 5);
         esperar(barraUsuario(1).getSolicitacionCortante(0, 2)(1, 1), -7);
         esperar(barraUsuario(1).getXvcero(0), x0);
         esperar(barraUsuario(1).getMmax(0), 5 * x0 - x0 * x0 / 2 - x0 * x0 * x0 / 18);
     }},
    // Propped cantilever L = 6, uniform w = 2: RA = 5 w L / 8 = 7.5, RB = 3 w L / 8 = 4.5,
    // MA = w L^2 / 8 = 9 (counter-clockwise on the beam), rotation at the prop
    // +w L^3 / (48 E I); zero shear at 5 L / 8 with M = 9 w L^2 / 128.
    {"EmpotradaApoyada",
     "nudos: 1 0 0 2 6 0 barras: 1 1 2 apoyo: 1 1 1 1 apoyo: 0 1 0 2 "
     "seccionGenerica: S 1 2 1e4 0 1 distribuidaLocal: W 0 0 -2 -2 1 combo: C1 1 W",
     [] {
         esperar(nudoUsuario(1).getReaccionY(0), 7.5);
         esperar(nudoUsuario(2).getReaccionY(0), 4.5);
         esperar(nudoUsuario(1).getReaccionM(0), 9);
         esperar(nudoUsuario(2).getGiroZ(0), 2 * 216 / (48 * EI));
         esperar(barraUsuario(1).getSolicitacionMomento(0, 2)(1, 0), -9);
         esperar(barraUsuario(1).getXvcero(0), 3.75);
         esperar(barraUsuario(1).getMmax(0), 9 * 2 * 36 / 128.0);
     }},
    // Fixed-fixed L = 8 in two bars, triangular load from 0 to w = 3 down: RA = 3 w L / 20
    // = 3.6, RB = 7 w L / 20 = 8.4, MA = w L^2 / 30 = 6.4, MB = -w L^2 / 20 = -9.6. At
    // mid-span the antisymmetric half of the load deflects nothing: -w L^4 / (768 E I).
    {"EmpotradaEmpotradaTriangular",
     "nudos: 1 0 0 2 4 0 3 8 0 barras: 1 1 2 2 2 3 apoyo: 1 1 1 1 3 "
     "seccionGenerica: S 1 2 1e4 0 1 2 distribuidaLocal: T 0 0 0 -1.5 1 "
     "distribuidaLocal: T 0 0 -1.5 -3 2 combo: C1 1 T",
     [] {
         esperar(nudoUsuario(1).getReaccionY(0), 3.6);
         esperar(nudoUsuario(3).getReaccionY(0), 8.4);
         esperar(nudoUsuario(1).getReaccionM(0), 6.4);
         esperar(nudoUsuario(3).getReaccionM(0), -9.6);
         esperar(nudoUsuario(2).getDesplazamientoY(0), -3 * 4096 / (768 * EI));
         esperar(barraUsuario(1).getSolicitacionMomento(0, 2)(1, 0), -6.4);
         esperar(barraUsuario(2).getSolicitacionMomento(0, 2)(1, 1), -9.6);
     }},
    // Fixed-base portal, columns h = 3 (I = 2), beam L = 6 (I = 4), E = 1e4, P = 10 along X
    // at the top left; axial strain suppressed by A = 1e8. Slope-deflection with
    // a = E Ic / h = b = E Ib / L: sway D = P h^2 (2a + 3b) / (12 a (a + 6b)) = 5 P h^2 / (84 a),
    // joint rotations -0.6 D / h, base moments 4.8 a D / h (counter-clockwise), base
    // shears -P / 2.
    {"PorticoCargaLateral",
     "nudos: 1 0 0 2 0 3 3 6 3 4 6 0 barras: 1 1 2 2 2 3 3 4 3 apoyo: 1 1 1 1 4 "
     "seccionGenerica: C 1e8 2 1e4 0 1 3 seccionGenerica: V 1e8 4 1e4 0 2 "
     "puntual: H 10 0 0 2 combo: C1 1 H",
     [] {
         const double a = 1e4 * 2 / 3;
         const double D = 5 * 10 * 9 / (84 * a);
         EXPECT_NEAR(nudoUsuario(2).getDesplazamientoX(0), D, 1e-6 * D);
         EXPECT_NEAR(nudoUsuario(3).getDesplazamientoX(0), D, 1e-6 * D);
         EXPECT_NEAR(nudoUsuario(2).getGiroZ(0), -0.6 * D / 3, 1e-6 * D);
         EXPECT_NEAR(nudoUsuario(3).getGiroZ(0), -0.6 * D / 3, 1e-6 * D);
         EXPECT_NEAR(nudoUsuario(1).getReaccionM(0), 4.8 * a * D / 3, 1e-5);
         EXPECT_NEAR(nudoUsuario(4).getReaccionM(0), 4.8 * a * D / 3, 1e-5);
         EXPECT_NEAR(nudoUsuario(1).getReaccionX(0), -5, 1e-5);
         EXPECT_NEAR(nudoUsuario(4).getReaccionX(0), -5, 1e-5);
     }},
    // Internal hinge at the end of a cantilever L1 = 3 carrying a beam L2 = 4 on a roller,
    // uniform w = 2 on the beam: the hinge passes w L2 / 2 = 4 to the cantilever tip,
    // uy = -4 L1^3 / (3 E I); the roller and the fixed end take 4 each, the fixed end's
    // moment is 4 L1 = 12; no moment at the hinge on either side.
    {"ArticulacionInterna",
     "nudos: 1 0 0 2 3 0 3 7 0 barras: 1 1 2 2 2 3 apoyo: 1 1 1 1 apoyo: 0 1 0 3 "
     "seccionGenerica: S 1 2 1e4 0 1 2 articulacion: 1 0 1 "
     "distribuidaLocal: W 0 0 -2 -2 2 combo: C1 1 W",
     [] {
         esperar(nudoUsuario(2).getDesplazamientoY(0), -4 * 27 / (3 * EI));
         esperar(nudoUsuario(3).getReaccionY(0), 4);
         esperar(nudoUsuario(1).getReaccionY(0), 4);
         esperar(nudoUsuario(1).getReaccionM(0), 12);
         EXPECT_NEAR(barraUsuario(1).getSolicitacionMomento(0, 2)(1, 1), 0.0, 1e-9);
         EXPECT_NEAR(barraUsuario(2).getSolicitacionMomento(0, 2)(1, 0), 0.0, 1e-9);
         // The carried beam spans simply between hinge and roller: M = w L2^2 / 8 at L2 / 2.
         esperar(barraUsuario(2).getXvcero(0), 2);
         esperar(barraUsuario(2).getMmax(0), 2 * 16 / 8.0);
     }},
    // End fixity 0.5 at the fixed end of a cantilever L = 4, tip load P = 10. By hand: a
    // rigid bar end joined to the support through a rotational spring k, the beam's end
    // moment (4 E I / L) theta_b in series with the spring, gives the end stiffness
    // 1 / (L / (4 E I) + 1 / k); this factor's end stiffness 4 E I a / (L (4 - 3 a)) is that
    // one for k = E I a / (L (1 - a)) = E I / L. Tip: uy = -P L^3 / (3 E I) - P L^2 / k
    // = -4 P L^3 / (3 E I); support moment P L still.
    {"FijacionMedia",
     "nudos: 1 0 0 2 4 0 barras: 1 1 2 apoyo: 1 1 1 1 seccionGenerica: S 1 2 1e4 0 1 "
     "articulacion: 0.5 1 1 puntual: P 0 -10 0 2 combo: C1 1 P",
     [] {
         esperar(nudoUsuario(2).getDesplazamientoY(0), -4 * 10 * 64 / (3 * EI));
         esperar(nudoUsuario(2).getGiroZ(0), -10 * 16 / (2 * EI) - 10 * 16 / EI);
         esperar(nudoUsuario(1).getReaccionM(0), 40);
         esperar(barraUsuario(1).getSolicitacionMomento(0, 2)(1, 0), -40);
     }},
    // The same cantilever with a rigid end on a node that is held in X and Y and turns
    // against a rotational spring k = E I / L = 5000: the same tip displacement; the node
    // turns by -P L / k and the spring's reaction is -k times that, P L.
    {"ResorteDeGiro",
     "nudos: 1 0 0 2 4 0 barras: 1 1 2 apoyo: 1 1 0 1 resorte: 0 0 5000 1 "
     "seccionGenerica: S 1 2 1e4 0 1 puntual: P 0 -10 0 2 combo: C1 1 P",
     [] {
         esperar(nudoUsuario(2).getDesplazamientoY(0), -4 * 10 * 64 / (3 * EI));
         esperar(nudoUsuario(1).getGiroZ(0), -10 * 4 / 5000.0);
         esperar(nudoUsuario(1).getReaccionM(0), 40);
     }},
    // A vertical spring ky = 3 E I / L^3 under the cantilever's tip takes half the load:
    // uy = -P / (3 E I / L^3 + ky) = -P L^3 / (6 E I); spring reaction -ky uy = P / 2, the
    // fixed end's Ry = P / 2.
    {"ResorteTraslacional",
     "nudos: 1 0 0 2 4 0 barras: 1 1 2 apoyo: 1 1 1 1 resorte: 0 937.5 0 2 "
     "seccionGenerica: S 1 2 1e4 0 1 puntual: P 0 -10 0 2 combo: C1 1 P",
     [] {
         esperar(nudoUsuario(2).getDesplazamientoY(0), -10 * 64 / (6 * EI));
         esperar(nudoUsuario(2).getReaccionY(0), 5);
         esperar(nudoUsuario(1).getReaccionY(0), 5);
     }},
    // Three combinations of the cantilever's two cases (tip load P = 10, uniform w = 3):
    // C3 = 2 P - W gives uy = 2 (-P L^3 / (3 E I)) - (-w L^4 / (8 E I)), and every column
    // is the same combination of the first two.
    {"SuperposicionDeCombos",
     "nudos: 1 0 0 2 4 0 barras: 1 1 2 apoyo: 1 1 1 1 seccionGenerica: S 1 2 1e4 0 1 "
     "puntual: P 0 -10 0 2 distribuidaLocal: W 0 0 -3 -3 1 "
     "combo: C1 1 P combo: C2 1 W combo: C3 2 P -1 W",
     [] {
         ASSERT_EQ(noCombos, 3);
         esperar(nudoUsuario(2).getDesplazamientoY(2), -2 * 10 * 64 / (3 * EI) + 3 * 256 / (8 * EI));
         for (Eigen::Index g = 0; g < u.rows(); ++g) {
             EXPECT_NEAR(u(g, 2), 2 * u(g, 0) - u(g, 1), 1e-12);
             EXPECT_NEAR(reacciones(g, 2), 2 * reacciones(g, 0) - reacciones(g, 1), 1e-9);
         }
         const Eigen::MatrixXd k = barraUsuario(1).getConstantesIntegracion();
         EXPECT_TRUE(k.col(2).isApprox(2 * k.col(0) - k.col(1), 1e-9));
     }},
    // Support code 2 holds like 1: the simply supported beam of w = 2 over L = 6 again.
    {"CodigoDeApoyoDos",
     "nudos: 1 0 0 2 6 0 barras: 1 1 2 apoyo: 2 2 0 1 apoyo: 0 2 0 2 "
     "seccionGenerica: S 1 2 1e4 0 1 distribuidaLocal: W 0 0 -2 -2 1 combo: C1 1 W",
     [] {
         EXPECT_EQ(noLibres, 3);
         EXPECT_EQ(nudoUsuario(1).getDesplazamientoX(0), 0.0);
         EXPECT_EQ(nudoUsuario(2).getDesplazamientoY(0), 0.0);
         esperar(nudoUsuario(1).getReaccionY(0), 6);
         esperar(nudoUsuario(2).getReaccionY(0), 6);
         esperar(nudoUsuario(1).getGiroZ(0), -2 * 216 / (24 * EI));
     }},
};

INSTANTIATE_TEST_SUITE_P(Casos, PorticoDesdeArchivo, ::testing::ValuesIn(kCasosPortico),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
