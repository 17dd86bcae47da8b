#include "funcionSolucionU.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "limiteDeDatos.h"
#include "memoriaDisponible.h"
#include "solucionEscalada.h"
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

// Rounding alone can give a direction stiffness. A bar drawn up the Y axis has the angle
// pi/2 rounded, whose cosine is 6e-17, and its axial stiffness leaks into the direction
// across it as E A / L cos^2, some 4e-33 of E A / L: a pin-ended post then seems to hold
// its top across. In a bar's 2 x 2 translational block B at one end, the axis leaks into
// direction g what its coupling with the other direction h explains, B_gh^2 / B_hh (exactly
// k_axial cos^2 for a pin-ended bar, and never more than B_gg). The assembly gathers, for
// every DOF, that leak from the bars whose axis lies within rounding of h (leak within
// kRedondeo of B_hh), and the sum of the magnitudes of every contribution to the diagonal
// (each bar's B_gg or rotational entry, each spring). A direction whose stiffness, once the
// leak is taken away, is within rounding of those contributions has none. The transverse
// stiffness of a bar drawn exactly along an axis is no leak (its coupling is exactly 0),
// however small beside its axial one.
Eigen::VectorXd fugaDelEje;
Eigen::VectorXd contribuciones;

// The rounding of a bar's angle and of T^T K T moves an entry by a few eps of the bar's own
// stiffness; a few more for the sums.
constexpr double kRedondeo = 16.0 * std::numeric_limits<double>::epsilon();

// Gathers the leak of one bar end's axis into its two translations: x and y are the DOFs,
// Bxx, Bxy, Byy the bar's global translational block there.
void sumarFuga(int x, int y, double Bxx, double Bxy, double Byy)
{
    const double raizDeRedondeo = std::sqrt(kRedondeo);
    if (Byy > 0.0 && std::abs(Bxy) <= raizDeRedondeo * Byy)
        fugaDelEje(x) += Bxy * (Bxy / Byy);
    if (Bxx > 0.0 && std::abs(Bxy) <= raizDeRedondeo * Bxx)
        fugaDelEje(y) += Bxy * (Bxy / Bxx);
}

// Whether the free direction i (a position in gdlLibres) has no stiffness: its diagonal less
// the leak within rounding of its own contributions, not of the structure's largest entry,
// so that a stiff spring elsewhere changes nothing; and no coupling with another free
// direction j beyond what that leaves, K_ij^2 <= 2 (leak_i + tol c_i) c_j (compared as
// roots, which neither overflow nor underflow). For a positive semi-definite sum of bars
// and springs the couplings follow from the diagonal, K_ij^2 <= K_ii K_jj; a negative
// spring can cancel a diagonal, and then the couplings that remain keep the direction. An
// exactly zero row and column has none. `raices` holds sqrt(c_j) for every free direction j.
bool sinRigidez(int i, const Eigen::VectorXd& raices)
{
    const int g = gdlLibres[static_cast<std::size_t>(i)];
    const double resto = kLL(i, i) - fugaDelEje(g);
    if (!(std::abs(resto) <= kRedondeo * contribuciones(g)))
        return false;
    const double raiz = std::sqrt(2.0 * (fugaDelEje(g) + kRedondeo * contribuciones(g)));
    for (int j = 0; j < noLibres; ++j) {
        const double cota = raiz * raices(j);
        if (j != i && (std::abs(kLL(j, i)) > cota || std::abs(kLL(i, j)) > cota))
            return false;
    }
    return true;
}

// LU factorisations of the last solve: one for a structure of full rank, two for a mechanism.
int factorizacionesLU = 0;

// The free directions of a solve, as positions in gdlLibres: those some bar or spring
// stiffens, which the LU factorises, and whether any of the others is loaded.
struct Libres {
    std::vector<int> activas;
    bool cargaPerdida = false;
};

// A free direction that nothing stiffens is left out of the factorisation and its
// displacement taken as 0. Unloaded, that is only an idle direction (a released end's
// rotation at a pin, say); loaded, the structure cannot carry that load. Each kind gets
// one line, the idle ones first.
Libres direccionesConRigidez()
{
    Eigen::VectorXd raices(noLibres);
    for (int i = 0; i < noLibres; ++i)
        raices(i) = std::sqrt(contribuciones(gdlLibres[static_cast<std::size_t>(i)]));
    Libres libres;
    std::vector<int> inactivas;   // DOF numbers
    std::vector<int> cargadas;    // DOF numbers
    for (int i = 0; i < noLibres; ++i) {
        if (!sinRigidez(i, raices)) {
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
    return bytesDeLaSolucion(noNudos, static_cast<double>(direccionesLibres().size()), noCombos);
}

int factorizaciones() { return factorizacionesLU; }

void vaciarResultados()
{
    factorizacionesLU = 0;
    fugaDelEje.resize(0);
    contribuciones.resize(0);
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
    fugaDelEje.setZero(n);
    contribuciones.setZero(n);
    for (objBarra2d& b : barra) {
        const Eigen::VectorXi g = b.getGdl();
        const Eigen::MatrixXd K = b.getKGlobal();
        for (int a = 0; a < 6; ++a)
            for (int e = 0; e < 6; ++e)
                kEstructura(g[a], g[e]) += K(a, e);
        for (int x = 0; x < 6; x += 3) {   // x: the X of each end, then its Y and rotation
            for (int a = x; a < x + 3; ++a)
                contribuciones(g[a]) += std::abs(K(a, a));
            sumarFuga(g[x], g[x + 1], K(x, x), K(x, x + 1), K(x + 1, x + 1));
        }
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
        const double resorte[] = {n.getResorteX(), n.getResorteY(), n.getResorteGiro()};
        for (int a = 0; a < 3; ++a) {
            kEstructura(g[a], g[a]) += resorte[a];
            contribuciones(g[a]) += std::abs(resorte[a]);
        }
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
    const SolucionEscalada solucion = resolverEscalado(libres.activas);
    factorizacionesLU = solucion.factorizaciones;
    // One instability line a solve: a lost load has said it already.
    if (solucion.mecanismo >= 0 && !libres.cargaPerdida)
        std::cout << "Estructura inestable (mecanismo): " << direccionDelGdl(solucion.mecanismo) << std::endl;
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

void funcionSolucionU()
{
    olvidarResultados();   // a refused solve must not leave the previous solve's results behind
    if (noNudos == 0 || noCombos == 0)
        return;   // no node or no load combination: nothing to solve for
    // The estimate comes before the assembly allocates anything. Inside a memory control
    // group an allocation beyond the group would not fail but end the process later; the
    // data limit makes it fail here, as std::bad_alloc. The guard itself reads files to
    // find the memory available, so it stands inside the catch too.
    try {
        const LimiteDeDatos limite;
        const bool resuelto = combosCompletos() && cabeEnMemoria(pasosSolucion::memoriaNecesaria())
                           && cargasEquivalentesCompletas() && resolver();
        if (!resuelto)
            olvidarResultados();
    } catch (const std::bad_alloc&) {
        olvidarResultados();
        std::cout << "No hay memoria para resolver la estructura: falló una reserva de memoria" << std::endl;
    }
}
