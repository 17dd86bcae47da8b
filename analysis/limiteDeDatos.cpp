#include "limiteDeDatos.h"

#include <algorithm>

#include "memoriaDisponible.h"

namespace {

// What a memory control group charges beyond the data mappings: page tables (8 bytes for
// every page of 4 KiB), kernel stacks and the partly used pages of small blocks.
constexpr double kMargenRelativo = 0.01;
constexpr double kMargenFijo = 256.0 * 1024.0;

}  // namespace

LimiteDeDatos::LimiteDeDatos()
{
    const double datos = datosDelProceso();
    if (datos < 0.0 || getrlimit(RLIMIT_DATA, &anterior) != 0)
        return;
    const double libre = memoriaFueraDelLimiteDeDatos();
    const double margen = kMargenFijo + kMargenRelativo * libre;
    const double tope = datos + std::max(0.0, libre - margen);
    // RLIM_INFINITY is the largest rlim_t: a bound below the limit in force fits in one.
    if (!(tope < static_cast<double>(anterior.rlim_cur)))
        return;
    rlimit nuevo = anterior;
    nuevo.rlim_cur = static_cast<rlim_t>(tope);
    bajado = setrlimit(RLIMIT_DATA, &nuevo) == 0;
}

LimiteDeDatos::~LimiteDeDatos()
{
    if (bajado)
        setrlimit(RLIMIT_DATA, &anterior);
}
