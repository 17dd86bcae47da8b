// Time and memory of the solver on generated frames of N storeys by M bays, two load
// combinations (gravity on the beams, wind on the columns' nodes). Besides the whole
// funcionSolucionU, the benchmark times its parts on the same model: the assembly of the
// structure matrices, the full-pivoting LU factorisation with its solve, and the scatter
// of the displacements with the derivation of bar results and reactions. The parts call
// the solver's own steps (pasosSolucion), in the order funcionSolucionU runs them. The
// whole solve also reports its peak memory beside the one estimate the solver checks
// against the memory available, on these frames, on the same frames with hinged columns (a
// mechanism), on pin-jointed trees (a mechanism of as many modes as links) and on a column
// under many combinations.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "estadoDelProceso.h"
#include "funcionSolucionU.h"
#include "porticoGenerado.h"
#include "variablesGlobales.h"

namespace {

// Gravity on the beams and wind at the left column: two combinations.
const std::vector<ParDeCombo> kCombos = {
    {"U1", 1.4, "D"},
    {"U2", 1.2, "D"},
    {"U2", 1.6, "W"},
};

// The frame of the benchmark's arguments: storeys, bays.
void generarPorticoDe(const benchmark::State& state)
{
    generarPortico(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kCombos);
}

// Makes the model ready as the solver finds it when it makes its estimate: no earlier
// solution held (freed inside the solve, it would hide the peak). Freed heap pages are
// handed back and the process's peak is set back to its resident memory now (writing 5 to
// clear_refs), so that the peak read after the solve is the solve's own. Answers the
// resident memory now.
double prepararPico()
{
    pasosSolucion::vaciarResultados();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return campoDeEstado("VmRSS:");
}

// Keeps the solver's console lines (a mechanism's) out of the benchmark's report while it
// lives.
class ConsolaCallada {
public:
    ConsolaCallada() : anterior(std::cout.rdbuf(nullptr)) {}
    ~ConsolaCallada()
    {
        std::cout.rdbuf(anterior);
        std::cout.clear();
    }
    ConsolaCallada(const ConsolaCallada&) = delete;
    ConsolaCallada& operator=(const ConsolaCallada&) = delete;

private:
    std::streambuf* anterior;
};

// Time of the whole solve, and its peak memory beside the estimate the solver checks
// against the memory available (pasosSolucion::memoriaNecesaria), a counter each; for a
// mechanism, the LU factorisations it took.
void medirSolucion(benchmark::State& state, void (*generar)(const benchmark::State&))
{
    const ConsolaCallada callada;
    double pico = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        generar(state);
        const double antes = prepararPico();
        state.ResumeTiming();
        funcionSolucionU();
        benchmark::DoNotOptimize(u.data());
        state.PauseTiming();
        pico = std::max(pico, campoDeEstado("VmHWM:") - antes);
        state.ResumeTiming();
    }
    state.counters["gdl"] = 3.0 * noNudos;
    state.counters["libres"] = noLibres;
    state.counters["pico_MB"] = pico / 1e6;
    state.counters["estimado_MB"] = pasosSolucion::memoriaNecesaria() / 1e6;
    state.counters["factorizaciones"] = pasosSolucion::factorizaciones();
}

void BM_SolucionCompleta(benchmark::State& state) { medirSolucion(state, generarPorticoDe); }

// The same frames with hinged columns: they sway, and the solver holds the mechanism and
// factorises the rest again.
void generarMecanismoDe(const benchmark::State& state)
{
    generarPortico(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kCombos, true);
}

void BM_SolucionMecanismo(benchmark::State& state) { medirSolucion(state, generarMecanismoDe); }

// A pin-jointed binary tree of as many links 1 long as the argument on one pin, each at an
// angle off the axes, loaded at every free node: every free node has one null mode.
void generarArbol(const benchmark::State& state)
{
    nudo.assign(1, objNudo2d());
    barra.clear();
    nudo[0].setNumeroNudoUsuario(1);
    nudo[0].setApoyo(1, 1, 0);
    for (int i = 1; i <= state.range(0); ++i) {
        const objNudo2d& padre = nudo[static_cast<std::size_t>((i - 1) / 2)];
        objNudo2d n;
        n.setNumeroDeNudo(i);
        n.setNumeroNudoUsuario(i + 1);
        n.setCoordenadas(padre.getX() + std::cos(0.3 + 2.4 * i), padre.getY() + std::sin(0.3 + 2.4 * i));
        n.setApoyo(0, 0, 0);
        n.setCargaPuntual("P", 1.0, -2.0, 0.0);
        objBarra2d b;
        b.resetFlags();
        b.setNumeroDeBarra(i - 1);
        b.setNumeroBarraUsuario(i);
        b.setNudoInicio((i - 1) / 2, padre.getX(), padre.getY());
        b.setNudoFinal(i, n.getX(), n.getY());
        b.setNudoInicioUsuario(padre.getNoNudoUsuario());
        b.setNudoFinalUsuario(i + 1);
        b.setNombreDeSeccion("S");
        b.setSeccionGenerica(1.0, 2.0);
        b.setModuloE(1e4);
        b.setArticulacion(0, 0);
        nudo.push_back(n);
        barra.push_back(b);
    }
    for (objNudo2d& n : nudo)
        n.setCombo("C1", 1.0, "P");
    for (objBarra2d& b : barra)
        b.setCombo("C1", 1.0, "P");
    noNudos = static_cast<int>(nudo.size());
    noBarras = static_cast<int>(barra.size());
    noCombos = 1;
}

void BM_SolucionArbol(benchmark::State& state) { medirSolucion(state, generarArbol); }

// A column of 29 storeys under as many combinations as the argument, each a multiple of
// the wind case: the tables of loads and results, not the stiffness, fill the memory.
void generarColumnaConCombos(const benchmark::State& state)
{
    static std::vector<std::string> nombres;
    std::vector<ParDeCombo> combos;
    nombres.resize(static_cast<std::size_t>(state.range(0)));
    for (std::size_t c = 0; c < nombres.size(); ++c) {
        nombres[c] = "C" + std::to_string(c);
        combos.push_back({nombres[c].c_str(), 1.0 + static_cast<double>(c), "W"});
    }
    generarPortico(29, 0, combos);
}

void BM_SolucionMuchosCombos(benchmark::State& state) { medirSolucion(state, generarColumnaConCombos); }

// Assembly of stiffness, loads and springs, then the partition into free directions.
// Expects the analysis variables emptied by pasosSolucion::vaciarResultados.
void ensamblar()
{
    pasosSolucion::ensamblarRigidez();
    pasosSolucion::ensamblarCargas();
    pasosSolucion::sumarResortes();
    pasosSolucion::particionar();
}

void BM_Ensamblaje(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        generarPorticoDe(state);
        pasosSolucion::vaciarResultados();
        state.ResumeTiming();
        ensamblar();
        benchmark::DoNotOptimize(kLL.data());
    }
}

void BM_Factorizacion(benchmark::State& state)
{
    generarPorticoDe(state);
    pasosSolucion::vaciarResultados();
    ensamblar();
    for (auto _ : state) {
        pasosSolucion::resolverLibres();
        benchmark::DoNotOptimize(uLibres.data());
    }
}

// Displacements back to nodes and bars (with the bars' integration constants) and the
// reactions.
void BM_RepartoYResultados(benchmark::State& state)
{
    generarPorticoDe(state);
    funcionSolucionU();
    for (auto _ : state) {
        pasosSolucion::repartirDesplazamientos();
        pasosSolucion::calcularReacciones();
        benchmark::DoNotOptimize(reacciones.data());
    }
}

void tamanos(benchmark::internal::Benchmark* b)
{
    b->Args({10, 5})->Args({20, 10})->Args({40, 10})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SolucionCompleta)->Apply(tamanos);
BENCHMARK(BM_SolucionMecanismo)->Args({20, 10})->Args({40, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolucionArbol)->Arg(200)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolucionMuchosCombos)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ensamblaje)->Apply(tamanos);
BENCHMARK(BM_Factorizacion)->Apply(tamanos);
BENCHMARK(BM_RepartoYResultados)->Apply(tamanos);

BENCHMARK_MAIN();
