#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <iostream>
#include <string>

#include "limiteDeDatos.h"
#include "procesoLimitado.h"
#include "sanitizador.h"

// The guard of model building and of the solver, in a child process whose address space is
// limited to what it holds plus 256 MB: the memory available is then that room (the
// machine's memory and a container's are far larger here), a size the test knows. While the
// guard lives, the soft data limit stands at what the process's data takes now plus the room,
// less a margin of 256 KiB and 1 per cent of the room; once it goes, the limit in force before
// is back, whatever it was. A data limit already below what the guard would set is the
// tighter bound: it is left as it is. The hard limit is never touched.

namespace {

// The soft data limit set before the guard, from the data D the process holds then:
// vecesLosDatos x D + sobreLosDatos bytes; none (RLIM_INFINITY) when both are 0.
struct CasoDelLimite {
    const char* nombre;
    double vecesLosDatos;
    double sobreLosDatos;
    bool baja;   // the guard lowers it to the data plus the room less the margin
};

void PrintTo(const CasoDelLimite& caso, std::ostream* salida) { *salida << caso.nombre; }

constexpr double kMega = 1024.0 * 1024.0;

const CasoDelLimite kCasos[] = {
    {"SinLimiteDeDatos", 0.0, 0.0, true},
    // A finite limit set by the user, above the room: lowered, then given back as it was.
    {"LimiteFinitoMayorQueElHueco", 1.0, 4096 * kMega, true},
    // 64 MB above the data, where the room is 256 MB: already the tighter bound.
    {"LimiteMenorQueElHueco", 1.0, 64 * kMega, false},
    // Half the data the process holds already (the kernel allows it): no room at all.
    {"LimiteBajoLosDatos", 0.5, 0.0, false},
};

// What the guard sets from `hueco` bytes of room over `datos` bytes of data: the room less
// 256 KiB and 1 per cent of it, for what a memory group charges beyond the data mappings.
double topeEsperado(double datos, double hueco)
{
    return datos + hueco - (kMega / 4 + 0.01 * hueco);
}

// The data and the address space move by a few pages between the readings here and the
// guard's own (a stream's buffer taken from the heap and given back): a quarter of a
// megabyte, far less than the margin of some 2.8 MB at stake.
constexpr double kDeriva = kMega / 4;

class LimiteEnUnHijo : public ::testing::TestWithParam<CasoDelLimite> {
protected:
    void SetUp() override
    {
#ifdef ORVELTA_CON_ASAN
        GTEST_SKIP() << kAsanSinLimite;
#endif
    }
};

// Exit codes of the child: 0 when the limit was as expected inside and after the scope.
constexpr int kNoSePuso = 10;     // the test's own data limit could not be set
constexpr int kDentro = 1;        // inside the scope, not the expected limit
constexpr int kDespues = 2;       // after it, not the limit in force before

TEST_P(LimiteEnUnHijo, BajaMientrasViveYVuelveAlIrse)
{
    const CasoDelLimite caso = GetParam();
    const int codigo = enEspacioLimitado([caso] {
        rlimit antes = limiteDeDatos();
        if (caso.vecesLosDatos > 0.0) {
            const double datosAntes = static_cast<double>(campoDeEstado("VmData:"));
            antes.rlim_cur = static_cast<rlim_t>(caso.vecesLosDatos * datosAntes + caso.sobreLosDatos);
            if (setrlimit(RLIMIT_DATA, &antes) != 0)
                return kNoSePuso;
        }
        rlimit espacio{};
        getrlimit(RLIMIT_AS, &espacio);
        const double datos = static_cast<double>(campoDeEstado("VmData:"));
        const double hueco = static_cast<double>(espacio.rlim_cur - campoDeEstado("VmSize:"));
        const double esperado = caso.baja ? topeEsperado(datos, hueco) : static_cast<double>(antes.rlim_cur);
        rlimit dentro{};
        {
            const LimiteDeDatos limite;
            dentro = limiteDeDatos();
        }
        const rlimit despues = limiteDeDatos();
        const double tolerancia = caso.baja ? kDeriva : 0.0;
        const double bajado = static_cast<double>(dentro.rlim_cur);
        if (std::abs(bajado - esperado) > tolerancia || dentro.rlim_max != antes.rlim_max) {
            std::cerr << "datos " << datos / kMega << " MiB, hueco " << hueco / kMega << " MiB: dentro "
                      << bajado / kMega << " MiB, se esperaba " << esperado / kMega << '\n';
            return kDentro;
        }
        return (despues.rlim_cur == antes.rlim_cur && despues.rlim_max == antes.rlim_max) ? 0 : kDespues;
    });
    EXPECT_EQ(codigo, 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, LimiteEnUnHijo, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
