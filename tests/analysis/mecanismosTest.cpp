#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "capturaConsola.h"
#include "funcionSolucionU.h"
#include "invariantesModelo.h"
#include "modeloDePrueba.h"
#include "solucionDeTexto.h"
#include "variablesGlobales.h"

// Free directions that nothing stiffens and mechanisms: what the solver says of them, once,
// and what it gives outside them, the results of the same model with its loose directions
// held.

namespace {

// Real mechanisms whose stiffnesses differ widely: still found, and named in the mode as
// the structure moves, not as the scaled factorisation holds it.
struct CasoMecanismo {
    const char* nombre;
    const char* entrada;
    const char* linea;
};

void PrintTo(const CasoMecanismo& caso, std::ostream* salida) { *salida << caso.nombre; }

const CasoMecanismo kCasosMecanismo[] = {
    // Beam pinned at node 1 (rotation free), held at node 2 only along X by a spring of
    // 1e20: it turns about node 1, node 2 moving in Y; its X, the stiffest, does not move.
    {"JuntoAUnResorteRigido",
     "nudos: 1 0 0 2 5 0\nbarras: 1 1 2\napoyo: 1 1 0 1\nresorte: 1e20 0 0 2\n"
     "seccionGenerica: S 0.05 3e-3 2e7 0 1\npuntual: P 0 -1 0 2\ncombo: C 1 P\n",
     "Estructura inestable (mecanismo): nudo 2, dirección Y\n"},
    // Nodes at x = 0, 1, 11, continuous, pinned at node 1 only, E I = 1: the whole beam
    // turns about node 1 and node 3 moves 11 times as far as node 2. Scaled by the roots of
    // their stiffnesses (12 + 12 / 1000 against 12 / 1000) node 2 would seem to move most.
    {"NombraElNudoQueMasSeMueve",
     "nudos: 1 0 0 2 1 0 3 11 0\nbarras: 1 1 2 2 2 3\napoyo: 1 1 0 1\n"
     "seccionGenerica: S 1 1 1 0 1 2\npuntual: P 0 -1 0 3\ncombo: C 1 P\n",
     "Estructura inestable (mecanismo): nudo 3, dirección Y\n"},
};

class Mecanismos : public SolucionExtrema, public ::testing::WithParamInterface<CasoMecanismo> {};

TEST_P(Mecanismos, LineaDeInestabilidad)
{
    EXPECT_EQ(leerYResolver(GetParam().entrada), GetParam().linea);
}

INSTANTIATE_TEST_SUITE_P(Casos, Mecanismos, ::testing::ValuesIn(kCasosMecanismo),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Loose directions, each against the same model with them held: every other direction
// moves as there, and the lines name the loose ones. A pin-ended bar that is vertical or
// drawn leftwards stiffens the direction across it by rounding only (E A / L cos^2(pi/2),
// about 4e-33 E A / L): that direction is one without stiffness, idle or loaded, as across
// a bar drawn rightwards. Beside them a roller made of a spring of 1e20, which is no
// mechanism, against the roller held. Section S: E A = 1e4, E I = 2e4; P = 10.
struct CasoSujeto {
    const char* nombre;
    const char* entrada;
    const char* sujeta;   // the same model with the loose direction held
    const char* lineas;   // what the solver says about the first
    int barra;            // a bar whose axial force has a closed form
    double axial;
};

void PrintTo(const CasoSujeto& caso, std::ostream* salida) { *salida << caso.nombre; }

#define GIROS_1_2 "Direcciones sin rigidez: 2 (nudo 1, dirección giro; nudo 2, dirección giro); sus desplazamientos se toman 0\n"
#define GIRO_1_Y_NUDO_2(DIRECCION) \
    "Direcciones sin rigidez: 3 (nudo 1, dirección giro; nudo 2, dirección " DIRECCION "; nudo 2, dirección giro); " \
    "sus desplazamientos se toman 0\n"
#define GIROS_1_2_3 \
    "Direcciones sin rigidez: 3 (nudo 1, dirección giro; nudo 2, dirección giro; nudo 3, dirección giro); " \
    "sus desplazamientos se toman 0\n"
#define CARGA_PERDIDA_EN_2(DIRECCION) \
    "Estructura inestable (mecanismo): nudo 2, dirección " DIRECCION "; su carga se pierde\n"

// Loose directions beside a stiff spring, used twice below. The link of the guided
// cantilever ends at (X3, -2): hanging straight down, the direction across it is idle;
// drawn aslant, the link's end swings across it, a mechanism.
#define VOLADIZO_GUIADO_CON_ESLABON(RESORTE, X3) \
    "nudos: 1 0 0 2 3 0 3 " X3 " -2\nbarras: 1 1 2 2 2 3\napoyo: 1 1 1 1\nresorte: 0 0 " RESORTE " 2\n" \
    "articulacion: 0 0 2\nseccionGenerica: S 1 0.2 1e4 0 1 2\npuntual: P 0 -10 0 2\ncombo: C 1 P\n"
#define PORTICO_QUE_SE_DESPLAZA_Y_VOLADIZO(RESORTE) \
    "nudos: 1 0 0 2 0 4 3 6 4 4 6 0 5 10 0 6 15 0\nbarras: 1 1 2 2 2 3 3 4 3 4 5 6\n" \
    "apoyo: 1 1 0 1 4\napoyo: 1 1 1 5\narticulacion: 0 0 2\nresorte: " RESORTE " 0 0 6\n" \
    "seccionGenerica: S 1 2 1e4 0 1 2 3 4\npuntual: H 10 0 0 2\npuntual: P 0 -10 0 6\ncombo: C 1 H 1 P\n"
const char* const kVoladizoGuiadoConEslabon = VOLADIZO_GUIADO_CON_ESLABON("1e20", "3");
const char* const kPorticoQueSeDesplazaYVoladizo = PORTICO_QUE_SE_DESPLAZA_Y_VOLADIZO("1e20");

const CasoSujeto kCasosSujetos[] = {
    // A hanger 3 long from a pin, P down at its free end: N = P (tension).
    {"Colgante",
     "nudos: 1 0 0 2 0 -3\nbarras: 1 1 2\napoyo: 1 1 0 1\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 -10 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 0 -3\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 1 0 0 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 -10 0 2\ncombo: C 1 P\n",
     GIRO_1_Y_NUDO_2("X"), 1, 10.0},
    // A post 3 high on a pin, P down at its top: N = -P.
    {"Poste",
     "nudos: 1 0 0 2 0 3\nbarras: 1 1 2\napoyo: 1 1 0 1\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 -10 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 0 3\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 1 0 0 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 -10 0 2\ncombo: C 1 P\n",
     GIRO_1_Y_NUDO_2("X"), 1, -10.0},
    // A tie 2 long drawn leftwards from a pin, pulled leftwards by P: N = P.
    {"TiranteHaciaLaIzquierda",
     "nudos: 1 0 0 2 -2 0\nbarras: 1 1 2\napoyo: 1 1 0 1\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P -10 0 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 -2 0\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 0 1 0 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P -10 0 0 2\ncombo: C 1 P\n",
     GIRO_1_Y_NUDO_2("Y"), 1, 10.0},
    // A fixed portal 6 wide and 4 high whose beam, at node 5 (mid-span), carries a
    // pin-ended hanger 3 long with P down at its end, node 6: the hanger's N = P.
    {"PorticoConColgante",
     "nudos: 1 0 0 2 0 4 3 6 4 4 6 0 5 3 4 6 3 1\nbarras: 1 1 2 2 2 5 3 5 3 4 4 3 5 5 6\n"
     "apoyo: 1 1 1 1 4\narticulacion: 0 0 5\nseccionGenerica: S 1 2 1e4 0 1 2 3 4 5\n"
     "puntual: P 0 -10 0 6\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 0 4 3 6 4 4 6 0 5 3 4 6 3 1\nbarras: 1 1 2 2 2 5 3 5 3 4 4 3 5 5 6\n"
     "apoyo: 1 1 1 1 4\napoyo: 1 0 0 6\narticulacion: 0 0 5\nseccionGenerica: S 1 2 1e4 0 1 2 3 4 5\n"
     "puntual: P 0 -10 0 6\ncombo: C 1 P\n",
     "Direcciones sin rigidez: 2 (nudo 6, dirección X; nudo 6, dirección giro); sus desplazamientos se toman 0\n",
     5, 10.0},
    // The beam of ResorteRigido on a spring of 1e20 in Y at node 2, against a roller there:
    // no axial force.
    {"RodilloDeResorte1e20",
     "nudos: 1 0 0 2 5 0\nbarras: 1 1 2\napoyo: 1 1 0 1\nresorte: 0 1e20 0 2\n"
     "seccionGenerica: S 0.05 3e-3 2e7 0 1\ndistribuidaLocal: Q 0 0 -10 -10 1\ncombo: C 1 Q\n",
     "nudos: 1 0 0 2 5 0\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 0 1 0 2\n"
     "seccionGenerica: S 0.05 3e-3 2e7 0 1\ndistribuidaLocal: Q 0 0 -10 -10 1\ncombo: C 1 Q\n",
     "", 1, 0.0},
    // A cantilever 3 long (E I = 2000) whose tip rotation a spring of 1e20 holds, with a
    // pin-ended link 2 long hanging straight down from its tip, P down at the tip: nothing
    // stiffens the link's end along X, and the link carries nothing.
    {"VoladizoGuiadoConEslabon", kVoladizoGuiadoConEslabon,
     "nudos: 1 0 0 2 3 0 3 3 -2\nbarras: 1 1 2 2 2 3\napoyo: 1 1 1 1\napoyo: 1 0 0 3\nresorte: 0 0 1e20 2\n"
     "articulacion: 0 0 2\nseccionGenerica: S 1 0.2 1e4 0 1 2\npuntual: P 0 -10 0 2\ncombo: C 1 P\n",
     "Direcciones sin rigidez: 2 (nudo 3, dirección X; nudo 3, dirección giro); sus desplazamientos se toman 0\n",
     2, 0.0},
    // A portal whose bases are pinned and whose beam is hinged at both ends, loaded across
    // at node 2, sways; beside it, a cantilever 5 long (E I = 2e4) with a spring of 1e20
    // along its axis at its tip, P down there. The sway's load is lost at node 2, held
    // along X, so the beam carries nothing.
    {"PorticoQueSeDesplazaYVoladizo", kPorticoQueSeDesplazaYVoladizo,
     "nudos: 1 0 0 2 0 4 3 6 4 4 6 0 5 10 0 6 15 0\nbarras: 1 1 2 2 2 3 3 4 3 4 5 6\n"
     "apoyo: 1 1 0 1 4\napoyo: 1 1 1 5\napoyo: 1 0 0 2\narticulacion: 0 0 2\nresorte: 1e20 0 0 6\n"
     "seccionGenerica: S 1 2 1e4 0 1 2 3 4\npuntual: H 10 0 0 2\npuntual: P 0 -10 0 6\ncombo: C 1 H 1 P\n",
     "Estructura inestable (mecanismo): nudo 2, dirección X\n", 2, 0.0},
    // A post 3 high on a pin, pin-ended, held in Y at its top and loaded by 2 across there:
    // the load is lost, nothing moves and the bar carries nothing. Drawn up the Y axis, the
    // direction across it has 4e-33 of E A / L from rounding; drawn along X, exactly 0.
    {"PosteSujetoEnYCargadoDeTraves",
     "nudos: 1 0 0 2 0 3\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 0 1 0 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 2 0 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 0 3\nbarras: 1 1 2\napoyo: 1 1 0 1 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 2 0 0 2\ncombo: C 1 P\n",
     GIROS_1_2 CARGA_PERDIDA_EN_2("X"), 1, 0.0},
    {"PosteHorizontalSujetoEnXCargadoDeTraves",
     "nudos: 1 0 0 2 3 0\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 1 0 0 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 2 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 3 0\nbarras: 1 1 2\napoyo: 1 1 0 1 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 2 0 2\ncombo: C 1 P\n",
     GIROS_1_2 CARGA_PERDIDA_EN_2("Y"), 1, 0.0},
    // The same post on a spring of 1000 along it in place of the support, loaded by 2 across
    // and 3 towards the pin: the bar (E A / L = 1e4 / 3) and the spring share the 3, so
    // N = -3 (1e4 / 3) / (1e4 / 3 + 1000) = -30 / 13.
    {"PosteSobreResorteCargadoDeTraves",
     "nudos: 1 0 0 2 0 3\nbarras: 1 1 2\napoyo: 1 1 0 1\nresorte: 0 1000 0 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 2 -3 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 0 3\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 1 0 0 2\nresorte: 0 1000 0 2\n"
     "articulacion: 0 0 1\nseccionGenerica: S 1 2 1e4 0 1\npuntual: P 2 -3 0 2\ncombo: C 1 P\n",
     GIROS_1_2 CARGA_PERDIDA_EN_2("X"), 1, -30.0 / 13},
    {"PosteHorizontalSobreResorteCargadoDeTraves",
     "nudos: 1 0 0 2 3 0\nbarras: 1 1 2\napoyo: 1 1 0 1\nresorte: 1000 0 0 2\narticulacion: 0 0 1\n"
     "seccionGenerica: S 1 2 1e4 0 1\npuntual: P -3 2 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 3 0\nbarras: 1 1 2\napoyo: 1 1 0 1\napoyo: 0 1 0 2\nresorte: 1000 0 0 2\n"
     "articulacion: 0 0 1\nseccionGenerica: S 1 2 1e4 0 1\npuntual: P -3 2 0 2\ncombo: C 1 P\n",
     GIROS_1_2 CARGA_PERDIDA_EN_2("Y"), 1, -30.0 / 13},
    // A column of two pin-ended segments 3 long between two pins, both drawn towards the
    // middle node, loaded there by 2 across and 3 along the column towards node 1: the two
    // segments share the 3, the first pushed (N = -3 / 2), the second pulled.
    {"ColumnaDeDosTramosCargadaDeTraves",
     "nudos: 1 0 0 2 0 3 3 0 6\nbarras: 1 1 2 2 3 2\napoyo: 1 1 0 1 3\narticulacion: 0 0 1 2\n"
     "seccionGenerica: S 1 2 1e4 0 1 2\npuntual: P 2 -3 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 0 3 3 0 6\nbarras: 1 1 2 2 3 2\napoyo: 1 1 0 1 3\napoyo: 1 0 0 2\n"
     "articulacion: 0 0 1 2\nseccionGenerica: S 1 2 1e4 0 1 2\npuntual: P 2 -3 0 2\ncombo: C 1 P\n",
     GIROS_1_2_3 CARGA_PERDIDA_EN_2("X"), 1, -1.5},
    {"ColumnaHorizontalDeDosTramosCargadaDeTraves",
     "nudos: 1 0 0 2 3 0 3 6 0\nbarras: 1 1 2 2 3 2\napoyo: 1 1 0 1 3\narticulacion: 0 0 1 2\n"
     "seccionGenerica: S 1 2 1e4 0 1 2\npuntual: P -3 2 0 2\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 3 0 3 6 0\nbarras: 1 1 2 2 3 2\napoyo: 1 1 0 1 3\napoyo: 0 1 0 2\n"
     "articulacion: 0 0 1 2\nseccionGenerica: S 1 2 1e4 0 1 2\npuntual: P -3 2 0 2\ncombo: C 1 P\n",
     GIROS_1_2_3 CARGA_PERDIDA_EN_2("Y"), 1, -1.5},
    // The first post beside a cantilever 3 long (E I = 2e4) with a spring of 1e20 along its
    // axis at its tip and P down there: the post's direction across is judged against its
    // own bar, not against the spring, and the tip's 12 E I / L^3 = 8900 beside the 1e20
    // stays a stiffness, uy = -P L^3 / (3 E I) as with the post held.
    {"PosteJuntoAResorteRigido",
     "nudos: 1 0 0 2 0 3 3 10 0 4 13 0\nbarras: 1 1 2 2 3 4\napoyo: 1 1 0 1\napoyo: 0 1 0 2\n"
     "apoyo: 1 1 1 3\nresorte: 1e20 0 0 4\narticulacion: 0 0 1\nseccionGenerica: S 1 2 1e4 0 1 2\n"
     "puntual: P 2 0 0 2\npuntual: P 0 -10 0 4\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 0 3 3 10 0 4 13 0\nbarras: 1 1 2 2 3 4\napoyo: 1 1 0 1\napoyo: 1 1 0 2\n"
     "apoyo: 1 1 1 3\nresorte: 1e20 0 0 4\narticulacion: 0 0 1\nseccionGenerica: S 1 2 1e4 0 1 2\n"
     "puntual: P 2 0 0 2\npuntual: P 0 -10 0 4\ncombo: C 1 P\n",
     GIROS_1_2 CARGA_PERDIDA_EN_2("X"), 1, 0.0},
    // A horizontal chain of four pin-ended links 2 long (E A = 1e4) on a pin, pulled by 3
    // along its axis at its end and loaded by P across at every other node: the four loaded
    // directions across get one line, which names the first three; the pull gives N = 3.
    {"CadenaCargadaDeTraves",
     "nudos: 1 0 0 2 2 0 3 4 0 4 6 0 5 8 0\nbarras: 1 1 2 2 2 3 3 3 4 4 4 5\napoyo: 1 1 0 1\n"
     "articulacion: 0 0 1 2 3 4\nseccionGenerica: S 1 2 1e4 0 1 2 3 4\npuntual: P 0 -10 0 2 3 4\n"
     "puntual: P 3 -10 0 5\ncombo: C 1 P\n",
     "nudos: 1 0 0 2 2 0 3 4 0 4 6 0 5 8 0\nbarras: 1 1 2 2 2 3 3 3 4 4 4 5\napoyo: 1 1 0 1\n"
     "apoyo: 0 1 0 2 3 4 5\narticulacion: 0 0 1 2 3 4\nseccionGenerica: S 1 2 1e4 0 1 2 3 4\n"
     "puntual: P 0 -10 0 2 3 4\npuntual: P 3 -10 0 5\ncombo: C 1 P\n",
     "Direcciones sin rigidez: 5 (nudo 1, dirección giro; nudo 2, dirección giro; nudo 3, dirección giro; ...); "
     "sus desplazamientos se toman 0\n"
     "Estructura inestable (mecanismo): 4 direcciones cargadas sin rigidez (nudo 2, dirección Y; "
     "nudo 3, dirección Y; nudo 4, dirección Y; ...); sus cargas se pierden\n",
     1, 3.0},
    // A horizontal chain of two pin-ended links on a pin, loaded across at both free
    // nodes, beside a rigid bar 5 long on a pin from (10, 0) to (13, 4), which turns about
    // it: its end moves 4 along X for 3 along Y, and X is held. The lost loads say the
    // structure is unstable, and no second line says it again. The bar's end load (6, 8)
    // lies along it; with no moment at either end there is no shear, so N = 8 / (4 / 5) = 10.
    {"CargaPerdidaYMecanismoUnaLinea",
     "nudos: 1 0 0 2 3 0 3 6 0 4 10 0 5 13 4\nbarras: 1 1 2 2 2 3 3 4 5\napoyo: 1 1 0 1 4\n"
     "articulacion: 0 0 1 2\nseccionGenerica: S 1 2 1e4 0 1 2 3\npuntual: P 0 -10 0 2 3\n"
     "puntual: Q 6 8 0 5\ncombo: C 1 P 1 Q\n",
     "nudos: 1 0 0 2 3 0 3 6 0 4 10 0 5 13 4\nbarras: 1 1 2 2 2 3 3 4 5\napoyo: 1 1 0 1 4\n"
     "apoyo: 0 1 0 2 3\napoyo: 1 0 0 5\narticulacion: 0 0 1 2\nseccionGenerica: S 1 2 1e4 0 1 2 3\n"
     "puntual: P 0 -10 0 2 3\npuntual: Q 6 8 0 5\ncombo: C 1 P 1 Q\n",
     "Direcciones sin rigidez: 3 (nudo 1, dirección giro; nudo 2, dirección giro; nudo 3, dirección giro); "
     "sus desplazamientos se toman 0\n"
     "Estructura inestable (mecanismo): 2 direcciones cargadas sin rigidez (nudo 2, dirección Y; "
     "nudo 3, dirección Y); sus cargas se pierden\n",
     3, 10.0},
};

class MecanismoSujeto : public SolucionExtrema, public ::testing::WithParamInterface<CasoSujeto> {
protected:
    // Every node's displacements, X, Y and rotation in node order.
    static std::vector<double> desplazamientos()
    {
        std::vector<double> todos;
        for (const objNudo2d& n : nudo)
            todos.insert(todos.end(), {n.getDesplazamientoX(0), n.getDesplazamientoY(0), n.getGiroZ(0)});
        return todos;
    }
};

TEST_P(MecanismoSujeto, ComoConLaDireccionSujeta)
{
    leerYResolver(GetParam().sujeta);
    ASSERT_TRUE(nudo[1].tieneResultados(0));
    const std::vector<double> sujetos = desplazamientos();
    double escala = 0.0;
    for (double d : sujetos)
        escala = std::max(escala, std::abs(d));   // 0 where nothing moves: then equal

    prueba::reiniciarEstado();
    EXPECT_EQ(leerYResolver(GetParam().entrada), GetParam().lineas);
    ASSERT_TRUE(nudo[1].tieneResultados(0));
    const std::vector<double> libres = desplazamientos();
    ASSERT_EQ(libres.size(), sujetos.size());
    for (std::size_t i = 0; i < libres.size(); ++i)
        EXPECT_NEAR(libres[i], sujetos[i], 1e-12 * escala) << "nudo " << i / 3 + 1 << ", dirección " << i % 3;

    const objBarra2d& b = barra[static_cast<std::size_t>(punteroBarras[GetParam().barra])];
    const Eigen::MatrixXd N = b.getSolicitacionAxial(0, 2);
    EXPECT_NEAR(N(1, 0), GetParam().axial, 1e-9 * 10);
    EXPECT_NEAR(N(1, 1), GetParam().axial, 1e-9 * 10);
    EXPECT_EQ(resultadoNoFinito(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, MecanismoSujeto, ::testing::ValuesIn(kCasosSujetos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The same two models against their closed forms, for springs from 1e18 up (P = 10), the
// guided cantilever's link drawn aslant, to (4.5, -2), so that its end swings across it: a
// mechanism beside each spring. The guided cantilever (tip rotation held): uy = -P L^3 / (12 E I) = -270 / 24000, end moments
// -P L / 2 and +P L / 2 = -/+15. The plain cantilever: uy = -P L^3 / (3 E I) = -1250 / 6e4,
// rotation -P L^2 / (2 E I) = -250 / 4e4, moments -P L = -50 at the fixed end and 0 at the tip.
struct CasoFormaCerrada {
    const char* nombre;
    const char* entrada;
    int nudo;            // the loaded tip
    double flecha;
    double giro;
    int barra;           // the cantilever
    double momentoInicio;
    double momentoFin;
};

void PrintTo(const CasoFormaCerrada& caso, std::ostream* salida) { *salida << caso.nombre; }

const CasoFormaCerrada kCasosFormaCerrada[] = {
    {"VoladizoGuiado1e18", VOLADIZO_GUIADO_CON_ESLABON("1e18", "4.5"), 2, -270.0 / 24000, 0.0, 1, -15, 15},
    {"VoladizoGuiado1e20", VOLADIZO_GUIADO_CON_ESLABON("1e20", "4.5"), 2, -270.0 / 24000, 0.0, 1, -15, 15},
    {"VoladizoJuntoAlPortico1e18", PORTICO_QUE_SE_DESPLAZA_Y_VOLADIZO("1e18"), 6, -1250.0 / 6e4, -250.0 / 4e4, 4, -50, 0},
    {"VoladizoJuntoAlPortico1e20", PORTICO_QUE_SE_DESPLAZA_Y_VOLADIZO("1e20"), 6, -1250.0 / 6e4, -250.0 / 4e4, 4, -50, 0},
};

class MecanismoJuntoAResorteRigido : public SolucionExtrema, public ::testing::WithParamInterface<CasoFormaCerrada> {};

TEST_P(MecanismoJuntoAResorteRigido, FormaCerradaFueraDelMecanismo)
{
    const CasoFormaCerrada& caso = GetParam();
    const std::string texto = leerYResolver(caso.entrada);
    EXPECT_NE(texto.find("Estructura inestable (mecanismo): "), std::string::npos) << texto;
    const objNudo2d& punta = nudoUsuario(caso.nudo);
    ASSERT_TRUE(punta.tieneResultados(0));
    EXPECT_NEAR(punta.getDesplazamientoY(0), caso.flecha, 1e-9 * std::abs(caso.flecha));
    EXPECT_NEAR(punta.getGiroZ(0), caso.giro, 1e-9 * std::abs(caso.flecha));
    const Eigen::MatrixXd M = barra[static_cast<std::size_t>(punteroBarras[caso.barra])].getSolicitacionMomento(0, 2);
    EXPECT_NEAR(M(1, 0), caso.momentoInicio, 1e-9 * 50);
    EXPECT_NEAR(M(1, 1), caso.momentoFin, 1e-9 * 50);
    EXPECT_EQ(resultadoNoFinito(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, MecanismoJuntoAResorteRigido, ::testing::ValuesIn(kCasosFormaCerrada),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Cantilever L = 2 (E I = 2e4) fixed at node 1, with a spring of -12 E I / L^3 = -30000 in Y
// at its tip: the tip's Y diagonal cancels to 0, but the coupling -a = -6 E I / L^2 = -3e4
// with the tip's rotation (b = 4 E I / L = 4e4) remains, and the direction is stiff. Under
// P = 9 down: -a theta = -9 gives theta = 3e-4, and -a uy + b theta = 0 gives uy = 4e-4.
TEST_F(SolucionExtrema, ResorteNegativoQueAnulaLaDiagonalNoQuitaLaRigidez)
{
    EXPECT_EQ(leerYResolver("nudos: 1 0 0 2 2 0\nbarras: 1 1 2\napoyo: 1 1 1 1\nresorte: 0 -30000 0 2\n"
                            "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 0 -9 0 2\ncombo: C 1 P\n"),
              "");
    EXPECT_NEAR(nudoUsuario(2).getDesplazamientoY(0), 4e-4, 1e-12);
    EXPECT_NEAR(nudoUsuario(2).getGiroZ(0), 3e-4, 1e-12);
    EXPECT_EQ(resultadoNoFinito(), "");
}

// A pendulum 3 long on a pin loaded across at its end: the load lies on the loose direction
// and is lost, but the bar along the pendulum's length carries nothing of it (N = 0, not
// the 1e17 of a stiff direction dropped in its place).
TEST_F(SolucionExtrema, PenduloCargadoDeTravesNoTieneAxial)
{
    EXPECT_EQ(leerYResolver("nudos: 1 0 0 2 0 -3\nbarras: 1 1 2\napoyo: 1 1 0 1\narticulacion: 0 0 1\n"
                            "seccionGenerica: S 1 2 1e4 0 1\npuntual: P 5 0 0 2\ncombo: C 1 P\n"),
              GIROS_1_2 CARGA_PERDIDA_EN_2("X"));
    EXPECT_NEAR(barra[0].getSolicitacionAxial(0, 2)(1, 0), 0.0, 1e-9);
    EXPECT_EQ(nudoUsuario(2).getDesplazamientoY(0), 0.0);
    EXPECT_EQ(resultadoNoFinito(), "");
}

// Portal 5 wide and 3 high whose columns are hinged at their pinned bases: a stable frame.
// The base rotations are free, but no bar stiffens them and nothing loads them: one line
// counts and names them, and they stay 0; nothing is called unstable.
TEST_F(SolucionExtrema, PorticoArticuladoEnLaBaseEsEstable)
{
    const std::string texto = leerYResolver(
        "nudos: 1 0 0 2 0 3 3 5 3 4 5 0\nbarras: 1 1 2 2 2 3 3 4 3\napoyo: 1 1 0 1 4\n"
        "articulacion: 0 1 1 3\nseccionGenerica: S 1 2 1e4 0 1 2 3\npuntual: H 10 0 0 2\ncombo: C 1 H\n");
    EXPECT_EQ(texto, "Direcciones sin rigidez: 2 (nudo 1, dirección giro; nudo 4, dirección giro); "
                     "sus desplazamientos se toman 0\n");
    EXPECT_EQ(nudoUsuario(1).getGiroZ(0), 0.0);
    EXPECT_EQ(nudoUsuario(4).getGiroZ(0), 0.0);
    // The bases take the whole horizontal load, and the frame sways.
    EXPECT_NEAR(nudoUsuario(1).getReaccionX(0) + nudoUsuario(4).getReaccionX(0), -10.0, 1e-9);
    EXPECT_GT(nudoUsuario(2).getDesplazamientoX(0), 0.0);
    EXPECT_EQ(resultadoNoFinito(), "");
}

// Collinear chain x = 0, 3, 6, pinned at both ends, both bars hinged at both ends: only
// axial stiffness. Node 2 cannot carry its load in Y, which is lost; the three rotations
// are merely idle, and said so in one line before it. Node 2 along X is stiff and solved.
TEST_F(SolucionExtrema, CadenaColinealPierdeLaCargaDelNudoCentral)
{
    const std::string texto = leerYResolver(
        "nudos: 1 0 0 2 3 0 3 6 0\nbarras: 1 1 2 2 2 3\napoyo: 1 1 0 1 3\narticulacion: 0 0 1 2\n"
        "seccionGenerica: S 1 2 1e4 0 1 2\npuntual: P 0 -10 0 2\ncombo: C 1 P\n");
    EXPECT_EQ(texto, "Direcciones sin rigidez: 3 (nudo 1, dirección giro; nudo 2, dirección giro; "
                     "nudo 3, dirección giro); sus desplazamientos se toman 0\n"
                     "Estructura inestable (mecanismo): nudo 2, dirección Y; su carga se pierde\n");
    EXPECT_EQ(nudoUsuario(2).getDesplazamientoY(0), 0.0);
    EXPECT_EQ(nudoUsuario(2).getDesplazamientoX(0), 0.0);
    EXPECT_EQ(resultadoNoFinito(), "");
}

// Warren truss of 16 bottom nodes (x = 0 .. 15) and 15 top ones (x = 0.5 .. 14.5, y = 1),
// every bar hinged at both ends, pinned at node 1 and on a roller at node 16: 59 bars and 3
// reactions for 62 translations, a stable frame. None of its 31 rotations is stiffened:
// one line counts them and names the first three, and no other line is printed. Under
// P = 10 down at every top node the supports each take 15 P / 2.
TEST_F(SolucionExtrema, CerchaArticuladaDaUnaLineaDeGirosInactivos)
{
    std::string nudos = "nudos:";
    for (int i = 0; i < 16; ++i)
        nudos += " " + std::to_string(i + 1) + " " + std::to_string(i) + " 0";
    for (int i = 0; i < 15; ++i)
        nudos += " " + std::to_string(17 + i) + " " + std::to_string(i) + ".5 1";
    std::string barras = "barras:";
    int m = 0;
    auto agregar = [&](int a, int b) {
        barras += " " + std::to_string(++m) + " " + std::to_string(a) + " " + std::to_string(b);
    };
    for (int i = 1; i < 16; ++i)
        agregar(i, i + 1);            // bottom chord
    for (int i = 17; i < 31; ++i)
        agregar(i, i + 1);            // top chord
    for (int i = 0; i < 15; ++i) {
        agregar(1 + i, 17 + i);       // diagonals up
        agregar(17 + i, 2 + i);       // and down
    }
    std::string todas;
    for (int b = 1; b <= m; ++b)
        todas += " " + std::to_string(b);
    std::string arriba;
    for (int i = 17; i <= 31; ++i)
        arriba += " " + std::to_string(i);
    const std::string texto = leerYResolver(nudos + "\n" + barras + "\napoyo: 1 1 0 1\napoyo: 0 1 0 16\n"
                                            "articulacion: 0 0" + todas + "\nseccionGenerica: S 1 2 1e4 0" + todas
                                            + "\npuntual: P 0 -10 0" + arriba + "\ncombo: C 1 P\n");
    ASSERT_EQ(m, 59);
    EXPECT_EQ(texto, "Direcciones sin rigidez: 31 (nudo 1, dirección giro; nudo 2, dirección giro; "
                     "nudo 3, dirección giro; ...); sus desplazamientos se toman 0\n");
    EXPECT_NEAR(nudoUsuario(1).getReaccionY(0), 75.0, 1e-9 * 75);
    EXPECT_NEAR(nudoUsuario(16).getReaccionY(0), 75.0, 1e-9 * 75);
    EXPECT_EQ(resultadoNoFinito(), "");
}

// A rigid bar 0.5 long on one pin turns about it: in that mode the rotations (1 rad) move
// more than the free end's Y (0.5), yet the line names the translation.
TEST_F(SolucionExtrema, MecanismoNombraLaTraslacion)
{
    prueba::agregarNudo(0, 0, 1, 1, 0);
    prueba::agregarNudo(0.5, 0, 0, 0, 0);
    prueba::agregarBarra(0, 1, 1e4, 1.0, 2.0);
    prueba::agregarCombo("C1", 1.0, "P");

    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(consola.texto(), "Estructura inestable (mecanismo): nudo 2, dirección Y\n");
}

// A pin-jointed binary tree of 300 links 1 long (E A = 1e4): the first node on a pin at the
// origin, node i (from 0) hung from node (i - 1) / 2 at the angle 0.3 + 2.4 i (no link lies
// along an axis), P = (1, -2) at every node but the first. Each of the 300 free nodes has two translations
// and its one link stiffens only one combination of them: 300 null modes, one direction held
// in each. The directions held are independent in the modes, so the rest has full rank: one
// factorisation finds the modes, one more solves the rest. Loaded, every translation not
// held moves, so exactly 300 stay at 0; and every one that is factorised is in equilibrium.
TEST_F(SolucionExtrema, ArbolArticuladoSeFactorizaDosVeces)
{
    constexpr int kEslabones = 300;
    prueba::agregarNudo(0, 0, 1, 1, 0);
    for (int i = 1; i <= kEslabones; ++i) {
        const objNudo2d& padre = nudo[static_cast<std::size_t>((i - 1) / 2)];
        const double angulo = 0.3 + 2.4 * i;
        prueba::agregarNudo(padre.getX() + std::cos(angulo), padre.getY() + std::sin(angulo), 0, 0, 0);
        prueba::agregarBarra((i - 1) / 2, i, 1e4, 1.0, 2.0).setArticulacion(0, 0);
        nudo.back().setCargaPuntual("P", 1, -2, 0);
    }
    prueba::agregarCombo("C1", 1.0, "P");

    CapturaConsola consola;
    funcionSolucionU();
    EXPECT_EQ(pasosSolucion::factorizaciones(), 2) << consola.texto();
    // The line names the first direction held, which stays at 0.
    const std::string linea = "Estructura inestable (mecanismo): nudo ";
    const std::size_t en = consola.texto().find(linea);
    ASSERT_NE(en, std::string::npos) << consola.texto();
    const std::size_t numero = en + linea.size();
    const std::size_t coma = consola.texto().find(", dirección ", numero);
    const int usuario = std::stoi(consola.texto().substr(numero, coma - numero));
    const objNudo2d& nombrado = nudo[static_cast<std::size_t>(usuario - 1)];   // user numbers from 1
    const char direccion = consola.texto()[coma + std::string(", dirección ").size()];
    EXPECT_EQ(direccion == 'X' ? nombrado.getDesplazamientoX(0) : nombrado.getDesplazamientoY(0), 0.0);
    int quietas = 0;
    for (int g : gdlLibres) {
        if (g % 3 == 2)
            continue;   // the idle rotations
        if (u(g, 0) == 0.0)
            ++quietas;
        else
            EXPECT_NEAR(reacciones(g, 0), 0.0, 1e-9) << "gdl " << g;
    }
    EXPECT_EQ(quietas, kEslabones);
    EXPECT_EQ(resultadoNoFinito(), "");
}

}  // namespace
