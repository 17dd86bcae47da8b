#include "funcionSolucionU.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "limiteDeDatos.h"
#include "memoriaDisponible.h"
#include "variablesGlobales.h"

// Degrees of freedom (DOF) come from the objects' getGdl: node n owns 3n (X), 3n+1 (Y) and
// 3n+2 (rotation). Load and result matrices have one row per DOF and one column per load
// combination. Directions with support code 0 are free; every other code holds its
// direction, whose displacement stays 0 and whose reaction row is computed all the same.
// Reactions are the forces the supports exert on the structure, in global axes.

namespace {

const char* const kDireccion[] = {"X", "Y", "giro"};

void avisarCombosIncompletos(const char* sujeto, int numero, int tiene)
{
    std::cout << sujeto << ' ' << numero << " tiene " << tiene << " de " << noCombos
              << " combos: no se resuelve la estructura" << std::endl;
}

// Every model object must hold one load row per combination: the solver reads NC of them.
// Counted only: nothing is allocated before the memory estimate.
bool combosCompletos()
{
    for (const objNudo2d& n : nudo) {
        if (n.getCantidadDeCombos() < noCombos) {
            avisarCombosIncompletos("El nudo", n.getNoNudoUsuario(), n.getCantidadDeCombos());
            return false;
        }
    }
    for (const objBarra2d& b : barra) {
        if (b.getCantidadDeCombos() < noCombos) {
            avisarCombosIncompletos("La barra", b.getNoBarraUsuario(), b.getCantidadDeCombos());
            return false;
        }
    }
    return true;
}

// The solver also reads NC columns of every bar's equivalent loads, which a bar computes at
// the first request (after the estimate, which counts them) and then keeps as it computed
// them: a combination added to a bar after a solve is not among them.
bool cargasEquivalentesCompletas()
{
    for (objBarra2d& b : barra) {
        const int tiene = static_cast<int>(b.getCargasEquivalentesGlobales().cols());
        if (tiene < noCombos) {
            avisarCombosIncompletos("La barra", b.getNoBarraUsuario(), tiene);
            return false;
        }
    }
    return true;
}

// The one step whose size the counts foretell: the dense matrices a solve holds, in bytes.
// Of N nodes, NC combinations and NL free directions (by support code): kEstructura
// (3N)^2; kLL and the LU's copy of it, NL^2 each; per combination pCombo, u and reacciones,
// 3N each, and pL and uLibres, NL each. Anything beyond it (a bar's matrices, a
// mechanism's null modes) stays under the data limit and the catch of std::bad_alloc.
double bytesDeLaSolucion(double nudos, double libres, double combos)
{
    const double gdl = 3.0 * nudos;
    const double dobles = gdl * gdl + 2.0 * libres * libres + combos * (3.0 * gdl + 2.0 * libres);
    return dobles * sizeof(double);
}

// A solve that would need more than the memory available is not started; the line names
// what it needs.
bool cabeEnMemoria(double bytes)
{
    if (bytes <= memoriaDisponible())
        return true;
    std::cout << "No hay memoria para resolver la estructura: se necesitan " << bytes / 1e9 << " GB" << std::endl;
    return false;
}

// The free DOFs, from the support codes: node order, then X, Y, rotation.
std::vector<int> direccionesLibres()
{
    std::vector<int> libres;
    for (objNudo2d& n : nudo) {
        const Eigen::Vector3i g = n.getGdl();
        const Eigen::Vector3i apoyo = n.getApoyo();
        for (int k = 0; k < 3; ++k)
            if (apoyo(k) == 0)
                libres.push_back(g[k]);
    }
    return libres;
}

void listarLibres()
{
    gdlLibres = direccionesLibres();
    noLibres = static_cast<int>(gdlLibres.size());
}

// The node that owns a DOF: node n owns 3n (X), 3n + 1 (Y) and 3n + 2 (rotation).
const objNudo2d& nudoDelGdl(Eigen::Index g)
{
    return nudo[static_cast<std::size_t>(g / 3)];
}

// "nudo <user number>, dirección X|Y|giro" for a DOF.
std::string direccionDelGdl(int g)
{
    return "nudo " + std::to_string(nudoDelGdl(g).getNoNudoUsuario()) + ", dirección " + kDireccion[g % 3];
}

bool esGiro(int g) { return g % 3 == 2; }

// How many directions a line that counts them names before it stops at "...".
constexpr std::size_t kDireccionesNombradas = 3;

// "nudo a, dirección X; nudo b, dirección Y; nudo c, dirección giro", and "; ..." after
// them when there are more.
std::string nombrarDirecciones(const std::vector<int>& gdl)
{
    std::string nombradas;
    for (std::size_t i = 0; i < gdl.size() && i < kDireccionesNombradas; ++i)
        nombradas += (i == 0 ? "" : "; ") + direccionDelGdl(gdl[i]);
    if (gdl.size() > kDireccionesNombradas)
        nombradas += "; ...";
    return nombradas;
}

// One line for every idle direction of a solve: a truss whose bars are all hinged has one
// per node, and a line each would scroll the lines that matter away.
void avisarInactivas(const std::vector<int>& inactivas)
{
    if (inactivas.empty())
        return;
    if (inactivas.size() == 1) {
        std::cout << "Dirección sin rigidez: " << direccionDelGdl(inactivas[0]) << "; su desplazamiento se toma 0"
                  << std::endl;
        return;
    }
    std::cout << "Direcciones sin rigidez: " << inactivas.size() << " (" << nombrarDirecciones(inactivas)
              << "); sus desplazamientos se toman 0" << std::endl;
}

// One line, too, for every loaded direction that nothing stiffens: a chain of pin-ended
// links loaded across has one at every node.
void avisarCargadas(const std::vector<int>& cargadas)
{
    if (cargadas.empty())
        return;
    std::cout << "Estructura inestable (mecanismo): ";
    if (cargadas.size() == 1)
        std::cout << direccionDelGdl(cargadas[0]) << "; su carga se pierde" << std::endl;
    else
        std::cout << cargadas.size() << " direcciones cargadas sin rigidez (" << nombrarDirecciones(cargadas)
                  << "); sus cargas se pierden" << std::endl;
}

// The free directions of a solve, as positions in gdlLibres: those some bar or spring
// stiffens, which the LU factorises, and whether any of the others is loaded.
struct Libres {
    std::vector<int> activas;
    bool cargaPerdida = false;
};

// A free direction whose row and column of kLL are all zero is stiffened by nothing: it is
// left out of the factorisation and its displacement taken as 0. Unloaded, that is only an
// idle direction (a released end's rotation at a pin, say); loaded, the structure cannot
// carry that load. Each kind gets one line, the idle ones first.
Libres direccionesConRigidez()
{
    Libres libres;
    std::vector<int> inactivas;   // DOF numbers
    std::vector<int> cargadas;    // DOF numbers
    for (int i = 0; i < noLibres; ++i) {
        // The column first: it is contiguous, and it settles most directions.
        const bool sinRigidez = (kLL.col(i).array() == 0.0).all() && (kLL.row(i).array() == 0.0).all();
        if (!sinRigidez) {
            libres.activas.push_back(i);
            continue;
        }
        const int g = gdlLibres[static_cast<std::size_t>(i)];
        if ((pL.row(i).array() == 0.0).all())
            inactivas.push_back(g);
        else
            cargadas.push_back(g);
    }
    avisarInactivas(inactivas);
    avisarCargadas(cargadas);
    libres.cargaPerdida = !cargadas.empty();
    return libres;
}

// Jacobi scaling of the factorised directions, s_i = 1 / sqrt|K_ii| (1 where K_ii = 0), so
// that S K S has a unit diagonal. The LU's rank threshold is relative to its largest pivot:
// unscaled, a stiff spring (1e20 beside a bar's 1e3) or a bar of extreme length or section
// hides every other direction below that threshold and makes a false mechanism. The root
// of a finite, non-zero double is finite and non-zero (even of a subnormal one), and so
// is its inverse.
Eigen::VectorXd escalasDeJacobi(const std::vector<int>& activas)
{
    Eigen::VectorXd s(static_cast<Eigen::Index>(activas.size()));
    for (std::size_t i = 0; i < activas.size(); ++i) {
        const double diagonal = std::abs(kLL(activas[i], activas[i]));
        s(static_cast<Eigen::Index>(i)) = (diagonal > 0.0) ? 1.0 / std::sqrt(diagonal) : 1.0;
    }
    return s;
}

// LU factorisations of the last solve: one for a structure of full rank, two for a mechanism.
int factorizacionesLU = 0;

// Null modes are formed this many at a time: a block of n x kModosPorBloque beside the LU.
constexpr Eigen::Index kModosPorBloque = 32;

// What a rotation (radians) counts for against a translation (lengths) when the directions
// to hold are picked: a translation is held unless it moves less than this fraction of a
// rotation, as a support holds a translation. Far above rounding, so that a mode that only
// turns is held at a rotation and not at a translation's noise.
constexpr double kPesoDelGiro = 1e-9;

// The null modes of the scaled LU, one row each, as displacements u = S y with rotations
// weighted down; one column for each direction of `activas`. With full pivoting
// P (S K S) Q = L U, and the pivots not above the LU's threshold standing last, the modes are
// Q z with z = [-U11^-1 U12 e_k; e_k]: triangular solves on the LU's own storage, a block of
// modes at a time, in place of kernel()'s copy of U.
Eigen::MatrixXd modosNulos(const Eigen::FullPivLU<Eigen::MatrixXd>& lu, const Eigen::VectorXd& s,
                           const std::vector<int>& activas)
{
    const Eigen::MatrixXd& LU = lu.matrixLU();
    const Eigen::Index n = LU.cols();
    const Eigen::Index r = lu.rank();
    const Eigen::VectorXi& q = lu.permutationQ().indices();
    Eigen::VectorXd peso(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const bool gira = esGiro(gdlLibres[static_cast<std::size_t>(activas[static_cast<std::size_t>(i)])]);
        peso(i) = s(i) * (gira ? kPesoDelGiro : 1.0);
    }
    Eigen::MatrixXd modos = Eigen::MatrixXd::Zero(n - r, n);
    for (Eigen::Index k0 = r; k0 < n; k0 += kModosPorBloque) {
        const Eigen::Index b = std::min(kModosPorBloque, n - k0);
        const Eigen::MatrixXd y = LU.topLeftCorner(r, r).triangularView<Eigen::Upper>().solve(LU.block(0, k0, r, b));
        for (Eigen::Index j = 0; j < b; ++j) {
            const Eigen::Index modo = k0 - r + j;
            for (Eigen::Index i = 0; i < r; ++i)
                modos(modo, q(i)) = -peso(q(i)) * y(i, j);
            modos(modo, q(k0 + j)) = peso(q(k0 + j));
        }
    }
    return modos;
}

// Directions to hold, one for each null mode, whose rows of the null basis are
// independent (positions in `activas`, sorted): every mode moves some of them, so none
// survives their being held. K is positive semi-definite, so the rest, whose null vectors
// would be null vectors of K held there, has full rank and one factorisation solves it.
// The column-pivoted QR of the modes' matrix picks at each step the direction that moves
// most in what the directions picked before leave of the modes.
std::vector<Eigen::Index> direccionesASujetar(Eigen::MatrixXd& modos)
{
    const Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>> qr(modos);   // in place
    const int* pivotes = qr.colsPermutation().indices().data();
    std::vector<Eigen::Index> sujetas(pivotes, pivotes + modos.rows());
    std::sort(sujetas.begin(), sujetas.end());
    return sujetas;
}

// Solves (S K S) y = S p, u = S y, over the directions `activas` when S K S has full rank,
// and answers true; else answers false with the null modes of its LU in `modos`. The scaled
// matrix is formed straight into the LU's own storage, which goes before the caller picks
// the directions to hold.
bool resolverOModos(const std::vector<int>& activas, Eigen::MatrixXd& modos)
{
    const Eigen::VectorXd s = escalasDeJacobi(activas);
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(s.asDiagonal() * kLL(activas, activas) * s.asDiagonal());
    ++factorizacionesLU;
    if (lu.rank() == static_cast<Eigen::Index>(activas.size())) {
        uLibres(activas, Eigen::all) = s.asDiagonal() * lu.solve(s.asDiagonal() * pL(activas, Eigen::all));
        return true;
    }
    modos = modosNulos(lu, s, activas);
    return false;
}

// The directions of `activas` but those at the positions `sujetas` (sorted).
std::vector<int> sinSujetas(const std::vector<int>& activas, const std::vector<Eigen::Index>& sujetas)
{
    std::vector<int> restantes;
    restantes.reserve(activas.size() - sujetas.size());
    for (std::size_t i = 0, k = 0; i < activas.size(); ++i) {
        if (k < sujetas.size() && static_cast<Eigen::Index>(i) == sujetas[k])
            ++k;
        else
            restantes.push_back(activas[i]);
    }
    return restantes;
}

// K u = p over the directions `activas`. A mechanism (S K S without full rank) is held at
// one direction of each null mode, picked so that the rest has full rank, and the rest is
// factorised again: the directions outside the mechanism thus get the results of the same
// model with its loose directions held, beside stiff springs too, and the load of a loaded
// mechanism stays at the directions held. Should rounding leave the rest short of full
// rank, it is held again; each round holds at least one direction, so the loop ends.
// Answers the DOF that names the mechanism, the first one held, or -1.
int resolverEscalado(std::vector<int> activas)
{
    int mecanismo = -1;
    Eigen::MatrixXd modos;
    while (!activas.empty() && !resolverOModos(activas, modos)) {
        const std::vector<Eigen::Index> sujetas = direccionesASujetar(modos);
        modos.resize(0, 0);
        if (mecanismo < 0)
            mecanismo = gdlLibres[static_cast<std::size_t>(activas[static_cast<std::size_t>(sujetas.front())])];
        activas = sinSujetas(activas, sujetas);
    }
    return mecanismo;
}

void avisarNoFinito(const char* sujeto, int numero, const char* que)
{
    std::cout << sujeto << ' ' << numero << " tiene " << que << ": no se resuelve la estructura" << std::endl;
}

// A NaN or an infinity in the assembled stiffness or loads would spread through the
// factorisation into every result. Names the first bar or node whose contribution is not
// finite; finite contributions whose sum overflows are named by the node of the first
// such row.
bool ensambladoFinito()
{
    if (kEstructura.allFinite() && pCombo.allFinite())
        return true;
    for (objBarra2d& b : barra) {
        if (!b.getKGlobal().allFinite()) {
            avisarNoFinito("La barra", b.getNoBarraUsuario(), "rigideces no finitas");
            return false;
        }
        if (!b.getCargasEquivalentesGlobales().allFinite()) {
            avisarNoFinito("La barra", b.getNoBarraUsuario(), "cargas no finitas");
            return false;
        }
    }
    for (const objNudo2d& n : nudo) {
        const bool resortesFinitos = std::isfinite(n.getResorteX()) && std::isfinite(n.getResorteY())
                                   && std::isfinite(n.getResorteGiro());
        if (!resortesFinitos) {
            avisarNoFinito("El nudo", n.getNoNudoUsuario(), "rigideces no finitas");
            return false;
        }
        if (!n.getCargasGlobales().allFinite()) {
            avisarNoFinito("El nudo", n.getNoNudoUsuario(), "cargas no finitas");
            return false;
        }
    }
    for (Eigen::Index g = 0; g < kEstructura.rows(); ++g) {
        const bool rigidez = kEstructura.row(g).allFinite();
        if (rigidez && pCombo.row(g).allFinite())
            continue;
        avisarNoFinito("El nudo", nudoDelGdl(g).getNoNudoUsuario(), rigidez ? "cargas no finitas" : "rigideces no finitas");
        return false;
    }
    return false;
}

// Finite data can still give a displacement beyond the range of a double (a load of
// 1e300 on a stiffness of 1e-300): then nothing of the solution is kept.
bool desplazamientosFinitos()
{
    for (int i = 0; i < noLibres; ++i) {
        if (uLibres.row(i).allFinite())
            continue;
        avisarNoFinito("El nudo", nudoDelGdl(gdlLibres[static_cast<std::size_t>(i)]).getNoNudoUsuario(),
                       "desplazamientos no finitos");
        return false;
    }
    return true;
}

// The results handed to the model, checked once more: a reaction or a bar's integration
// constants can overflow from finite displacements.
bool resultadosFinitos()
{
    for (const objNudo2d& n : nudo) {
        for (int c = 0; c < noCombos; ++c) {
            const bool finitos = std::isfinite(n.getReaccionX(c)) && std::isfinite(n.getReaccionY(c))
                               && std::isfinite(n.getReaccionM(c));
            if (!finitos) {
                avisarNoFinito("El nudo", n.getNoNudoUsuario(), "reacciones no finitas");
                return false;
            }
        }
    }
    for (const objBarra2d& b : barra) {
        bool finitos = b.getConstantesIntegracion().allFinite();
        for (int c = 0; c < noCombos && finitos; ++c)
            finitos = b.getSolicitacionAxial(c, 2).allFinite();
        if (!finitos) {
            avisarNoFinito("La barra", b.getNoBarraUsuario(), "solicitaciones no finitas");
            return false;
        }
    }
    return true;
}

// Leaves the model unsolved: no analysis variable and no result in any node or bar. It
// runs before the solver's guard and in its handler, so it only frees: it copies no result.
void olvidarResultados()
{
    pasosSolucion::vaciarResultados();
    for (objNudo2d& n : nudo)
        n.borrarResultados();
    for (objBarra2d& b : barra)
        if (b.tieneResultados(0))   // only a bar that got results has its matrices
            b.setDesplazamientos(Eigen::MatrixXd(6, 0));
}

bool resolver()
{
    using namespace pasosSolucion;
    ensamblarRigidez();
    ensamblarCargas();
    sumarResortes();
    if (!ensambladoFinito())
        return false;
    particionar();
    resolverLibres();
    if (!desplazamientosFinitos())
        return false;
    repartirDesplazamientos();
    calcularReacciones();
    return resultadosFinitos();
}

}  // namespace

namespace pasosSolucion {

double memoriaNecesaria()
{
    double libres = 0.0;
    for (const objNudo2d& n : nudo)
        libres += static_cast<double>((n.getApoyo().array() == 0).count());
    return bytesDeLaSolucion(noNudos, libres, noCombos);
}

int factorizaciones() { return factorizacionesLU; }

void vaciarResultados()
{
    factorizacionesLU = 0;
    gdlLibres.clear();
    noLibres = 0;
    kEstructura.resize(0, 0);
    kLL.resize(0, 0);
    pL.resize(0, 0);
    pCombo.resize(0, 0);
    uLibres.resize(0, 0);
    u.resize(0, 0);
    reacciones.resize(0, 0);
}

void ensamblarRigidez()
{
    const Eigen::Index n = 3 * static_cast<Eigen::Index>(noNudos);
    kEstructura.setZero(n, n);
    for (objBarra2d& b : barra) {
        const Eigen::VectorXi g = b.getGdl();
        const Eigen::MatrixXd K = b.getKGlobal();
        for (int a = 0; a < 6; ++a)
            for (int e = 0; e < 6; ++e)
                kEstructura(g[a], g[e]) += K(a, e);
    }
}

// Equivalent nodal loads of the bars (acting on the nodes, with their own sign) plus the
// node loads, whose matrix has one row per combination and is read transposed.
void ensamblarCargas()
{
    pCombo.setZero(3 * static_cast<Eigen::Index>(noNudos), noCombos);
    for (objBarra2d& b : barra) {
        const Eigen::MatrixXd Q = b.getCargasEquivalentesGlobales();
        const Eigen::VectorXi g = b.getGdl();
        for (int a = 0; a < 6; ++a)
            for (int c = 0; c < noCombos; ++c)
                pCombo(g[a], c) += Q(a, c);
    }
    for (objNudo2d& n : nudo) {
        const Eigen::Vector3i g = n.getGdl();
        const Eigen::MatrixXd P = n.getCargasGlobales();
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < noCombos; ++c)
                pCombo(g[a], c) += P(c, a);
    }
}

// A spring stiffens its own direction only.
void sumarResortes()
{
    for (objNudo2d& n : nudo) {
        const Eigen::Vector3i g = n.getGdl();
        kEstructura(g[0], g[0]) += n.getResorteX();
        kEstructura(g[1], g[1]) += n.getResorteY();
        kEstructura(g[2], g[2]) += n.getResorteGiro();
    }
}

void particionar()
{
    listarLibres();
    reunirLibres();
}

void reunirLibres()
{
    kLL.resize(noLibres, noLibres);
    pL.resize(noLibres, noCombos);
    for (int j = 0; j < noLibres; ++j)
        for (int i = 0; i < noLibres; ++i)
            kLL(i, j) = kEstructura(gdlLibres[i], gdlLibres[j]);
    for (int c = 0; c < noCombos; ++c)
        for (int i = 0; i < noLibres; ++i)
            pL(i, c) = pCombo(gdlLibres[i], c);
}

// One factorisation for all combinations, of the free directions that some bar or spring
// stiffens; the others, and a structure without free directions, stay where they are.
void resolverLibres()
{
    uLibres.setZero(noLibres, noCombos);
    if (noLibres == 0)
        return;
    const Libres libres = direccionesConRigidez();
    if (libres.activas.empty())
        return;
    const int mecanismo = resolverEscalado(libres.activas);
    // One instability line a solve: a lost load has said it already.
    if (mecanismo >= 0 && !libres.cargaPerdida)
        std::cout << "Estructura inestable (mecanismo): " << direccionDelGdl(mecanismo) << std::endl;
}

void repartirDesplazamientos()
{
    u.setZero(3 * static_cast<Eigen::Index>(noNudos), noCombos);
    for (int c = 0; c < noCombos; ++c)
        for (int i = 0; i < noLibres; ++i)
            u(gdlLibres[i], c) = uLibres(i, c);

    for (objNudo2d& n : nudo) {
        const Eigen::Vector3i g = n.getGdl();
        Eigen::MatrixXd D(3, noCombos);
        for (int a = 0; a < 3; ++a)
            D.row(a) = u.row(g[a]);
        n.setDesplazamientos(D);
    }
    for (objBarra2d& b : barra) {
        const Eigen::VectorXi g = b.getGdl();
        Eigen::MatrixXd D(6, noCombos);
        for (int a = 0; a < 6; ++a)
            D.row(a) = u.row(g[a]);
        b.setDesplazamientos(D);
    }
}

// In a held row the force the support exerts; in a free row the residual, 0 to rounding.
void calcularReacciones()
{
    reacciones = kEstructura * u - pCombo;
    for (objNudo2d& n : nudo) {
        const Eigen::Vector3i g = n.getGdl();
        Eigen::MatrixXd R(3, noCombos);
        for (int a = 0; a < 3; ++a)
            R.row(a) = reacciones.row(g[a]);
        n.setReacciones(R);
    }
}

}  // namespace pasosSolucion

namespace {

void resolverGuardado()
{
    const LimiteDeDatos limite;   // allocations beyond the memory available fail as bad_alloc
    olvidarResultados();   // a refused solve must not leave the previous solve's results behind
    if (noNudos == 0 || noCombos == 0)
        return;   // no node or no load combination: nothing to solve for
    // The estimate comes before the assembly allocates anything. Inside a memory control
    // group an allocation beyond the group would not fail but end the process later; the
    // data limit makes it fail here, as std::bad_alloc.
    try {
        const bool resuelto = combosCompletos() && cabeEnMemoria(pasosSolucion::memoriaNecesaria())
                           && cargasEquivalentesCompletas() && resolver();
        if (!resuelto)
            olvidarResultados();
    } catch (const std::bad_alloc&) {
        olvidarResultados();
        std::cout << "No hay memoria para resolver la estructura: falló una reserva de memoria" << std::endl;
    }
}

}  // namespace

void funcionSolucionU() { resolverGuardado(); }
