#include "solucionEscalada.h"

#include <algorithm>
#include <cmath>

#include "variablesGlobales.h"

// The LU of the free stiffness, scaled, and what a mechanism takes beyond it. Directions
// are positions in gdlLibres; DOF g is a rotation when g % 3 is 2.

namespace {

bool esGiro(int g) { return g % 3 == 2; }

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
// independent (positions in `activas`, sorted): no combination of the modes leaves them
// all still. Then the rest has full rank and one factorisation solves it: K is positive
// semi-definite, so a null vector x of the rest, extended by 0 at the directions held,
// would be a null vector of K (x^T K x = 0), a combination of the modes that moves none of
// them. The column-pivoted QR of the modes' matrix picks at each step the direction that
// moves most in what the directions picked before leave of the modes.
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
bool resolverOModos(const std::vector<int>& activas, Eigen::MatrixXd& modos, int& factorizaciones)
{
    const Eigen::VectorXd s = escalasDeJacobi(activas);
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(s.asDiagonal() * kLL(activas, activas) * s.asDiagonal());
    ++factorizaciones;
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

}  // namespace

// A mechanism (S K S without full rank) is held at one direction of each null mode, picked
// so that the rest has full rank, and the rest is factorised again: the directions outside
// the mechanism thus get the results of the same model with its loose directions held,
// beside stiff springs too, and the load of a loaded mechanism stays at the directions
// held. Should rounding leave the rest short of full rank, it is held again; each round
// holds at least one direction, so the loop ends.
SolucionEscalada resolverEscalado(std::vector<int> activas)
{
    SolucionEscalada solucion;
    Eigen::MatrixXd modos;
    while (!activas.empty() && !resolverOModos(activas, modos, solucion.factorizaciones)) {
        const std::vector<Eigen::Index> sujetas = direccionesASujetar(modos);
        modos.resize(0, 0);
        if (solucion.mecanismo < 0)
            solucion.mecanismo = gdlLibres[static_cast<std::size_t>(activas[static_cast<std::size_t>(sujetas.front())])];
        activas = sinSujetas(activas, sujetas);
    }
    return solucion;
}
