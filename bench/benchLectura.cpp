// Model building from generated frames: N storeys by M bays, every tag of the input
// format, one row per element; and from long lists: many references after one "puntual:"
// row, many "combo:" rows, many combination names, many pairs in one "combo:" row on one
// loaded node or on a model loaded everywhere. Reported per size: time per read and time
// per row (or per reference, name or pair), file size in KiB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "funcionLeerArchivo.h"
#include "variablesGlobales.h"

namespace {

struct Portico {
    std::string texto;
    int filas = 0;   // rows of the format, table rows included
};

// Node (column i, level j) is numbered 1 + j (M + 1) + i; columns come first, then beams.
Portico generar(int pisos, int vanos)
{
    std::ostringstream s;
    int filas = 0;
    const auto numeroNudo = [&](int i, int j) { return 1 + j * (vanos + 1) + i; };

    s << "Portico generado\nnudos:\n";
    for (int j = 0; j <= pisos; ++j)
        for (int i = 0; i <= vanos; ++i, ++filas)
            s << numeroNudo(i, j) << ' ' << 6.0 * i << ' ' << 3.0 * j << '\n';

    s << "barras:\n";
    int numeroBarra = 0;
    for (int j = 0; j < pisos; ++j)
        for (int i = 0; i <= vanos; ++i, ++filas)
            s << ++numeroBarra << ' ' << numeroNudo(i, j) << ' ' << numeroNudo(i, j + 1) << '\n';
    const int columnas = numeroBarra;
    for (int j = 1; j <= pisos; ++j)
        for (int i = 0; i < vanos; ++i, ++filas)
            s << ++numeroBarra << ' ' << numeroNudo(i, j) << ' ' << numeroNudo(i + 1, j) << '\n';

    for (int i = 0; i <= vanos; ++i, filas += 2) {
        s << "apoyo: 1 1 0 " << numeroNudo(i, 0) << '\n';
        s << "resorte: 0 0 5e4 " << numeroNudo(i, 0) << '\n';
    }
    for (int j = 1; j <= pisos; ++j)
        for (int i = 0; i <= vanos; ++i, ++filas)
            s << "puntual: W " << (i == 0 ? 10 : 0) << " -5 0 " << numeroNudo(i, j) << '\n';
    for (int b = 1; b <= columnas; ++b, filas += 2) {
        s << "seccionRectangular: C40 0.4 0.4 2.5e7 24 " << b << '\n';
        s << "distribuidaGlobal: W 1.5 1.5 1 0 " << b << '\n';
    }
    for (int b = columnas + 1; b <= numeroBarra; ++b, filas += 3) {
        s << "seccionGenerica: V30 0.12 1.6e-3 2.5e7 24 " << b << '\n';
        s << "articulacion: 1 0.8 " << b << '\n';
        s << "distribuidaLocal: CV 0 0 -12 -12 " << b << '\n';
    }
    s << "pesoPropio: PP\n"
         "combo: U1 1.4 PP\n"
         "combo: U2 1.2 PP 1.6 CV\n"
         "combo: U3 1.2 PP 1.0 CV 1.0 W\n"
         "escalaDeflexion: 50\nescalaM: 0.05\nescalaV: 0.1\nescalaN: 0.01\nescalaTexto: 0.2\n"
         "escalaApoyo: 0.3\nprecision: 2\nescalaCarga: 0.05\n";
    filas += 4 + 8;
    return {s.str(), filas};
}

// Reads the text as the input file once per iteration; reports the file size and the time
// per row, counted as `filas`.
void medirLectura(benchmark::State& estado, const Portico& portico)
{
    std::string plantilla = (std::filesystem::temp_directory_path() / "orvelta-bench-XXXXXX").string();
    const int descriptor = mkstemp(plantilla.data());
    if (descriptor < 0) {
        estado.SkipWithError("no temporary file");
        return;
    }
    close(descriptor);
    std::ofstream(plantilla, std::ios::binary) << portico.texto;
    nombreArchivo = plantilla;

    std::ostringstream sumidero;   // the progress lines are not what is measured
    std::streambuf* consola = std::cout.rdbuf(sumidero.rdbuf());
    for (auto _ : estado) {
        nudo.clear();
        barra.clear();
        funcionLeerArchivo();
        sumidero.str(std::string());
        benchmark::DoNotOptimize(nudo.data());
    }
    std::cout.rdbuf(consola);
    std::remove(plantilla.c_str());

    estado.counters["filas"] = portico.filas;
    estado.counters["KiB"] = static_cast<double>(portico.texto.size()) / 1024.0;
    estado.counters["porFila"] = benchmark::Counter(portico.filas, benchmark::Counter::kIsIterationInvariantRate
                                                                       | benchmark::Counter::kInvert);
}

void BM_funcionLeerArchivo(benchmark::State& estado)
{
    const int pisos = static_cast<int>(estado.range(0));
    const int vanos = static_cast<int>(estado.range(1));
    medirLectura(estado, generar(pisos, vanos));
    if (noNudos != (pisos + 1) * (vanos + 1) || noCombos != 3)
        estado.SkipWithError("the generated frame was not read whole");
}

// A chain of 20 nodes and 19 bars, each node loaded in two cases.
std::string cadena()
{
    std::ostringstream s;
    s << "nudos:\n";
    for (int i = 1; i <= 20; ++i)
        s << i << ' ' << 3.0 * (i - 1) << " 0\n";
    s << "barras:\n";
    for (int i = 1; i < 20; ++i)
        s << i << ' ' << i << ' ' << i + 1 << '\n';
    s << "apoyo: 1 1 1 1\nseccionGenerica: S 0.12 1.6e-3 2.5e7 24";
    for (int i = 1; i < 20; ++i)
        s << ' ' << i;
    for (int i = 1; i <= 20; ++i)
        s << "\npuntual: D 0 -5 0 " << i << "\npuntual: L 0 -3 0 " << i;
    return s.str() + '\n';
}

// One "puntual:" row that names node 2 n times, then one combination of its case: the
// time per reference stays flat when each reference costs the same.
void BM_ReferenciasTrasUnPuntual(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    std::string texto = cadena() + "puntual: R 1 0 0";
    for (int i = 0; i < n; ++i)
        texto += " 2";
    texto += "\ncombo: U 1.5 R\n";
    medirLectura(estado, {texto, n});
    if (noNudos != 20 || noCombos != 1)
        estado.SkipWithError("the generated file was not read whole");
}

// n "combo:" rows of two pairs each on the chain: the time per row stays flat when each
// row costs the same, however many names came before it.
void BM_FilasDeCombo(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    std::string texto = cadena();
    for (int k = 1; k <= n; ++k)
        texto += "combo: U" + std::to_string(k) + " 1.2 D 1.6 L\n";
    medirLectura(estado, {texto, n});
    if (noNudos != 20 || noCombos != n)
        estado.SkipWithError("the generated file was not read whole");
}

// 1,000 nodes and one "combo:" row of n pairs "1 P", the case loading node 1 only: a pair
// costs only at the nodes that carry its case, so the time per pair stays flat.
void BM_ParesDeUnCombo(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    std::ostringstream s;
    s << "nudos:\n";
    for (int i = 1; i <= 1000; ++i)
        s << i << ' ' << i << " 0\n";
    s << "puntual: P 0 -1 0 1\ncombo: C";
    for (int k = 0; k < n; ++k)
        s << " 1 P";
    s << '\n';
    medirLectura(estado, {s.str(), n});
    if (noNudos != 1000 || noCombos != 1)
        estado.SkipWithError("the generated file was not read whole");
}

// n "combo:" rows on one loaded node, each a new name of 30 characters that share their
// first 24: what shows is the cost of the model's index of names, which grows as n log n.
void BM_NombresDeCombo(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    std::string texto = "nudos: 1 0 0\npuntual: D 0 -1 0 1\n";
    for (int k = 1; k <= n; ++k)
        texto += "combo: Combinacion_de_servicio_" + std::to_string(100000 + k) + " 1 D\n";
    medirLectura(estado, {texto, n});
    if (noNudos != 1 || noCombos != n)
        estado.SkipWithError("the generated file was not read whole");
}

// A chain of n nodes and n - 1 bars, every node and bar loaded in case P, and one "combo:"
// row of k pairs "1 P": the pairs of one case make one term of the combination, so each
// element adds it once and the time grows as n + k. n and k grow together: the time per
// pair stays flat.
void BM_UnComboLargo(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    const int k = static_cast<int>(estado.range(1));
    std::ostringstream s;
    s << "nudos:\n";
    for (int i = 1; i <= n; ++i)
        s << i << ' ' << i << " 0\n";
    s << "barras:\n";
    for (int i = 1; i < n; ++i)
        s << i << ' ' << i << ' ' << i + 1 << '\n';
    s << "puntual: P 0 -1 0";
    for (int i = 1; i <= n; ++i)
        s << ' ' << i;
    s << "\ndistribuidaLocal: P 0 0 -1 -1";
    for (int i = 1; i < n; ++i)
        s << ' ' << i;
    s << "\ncombo: U";
    for (int j = 0; j < k; ++j)
        s << " 1 P";
    s << '\n';
    medirLectura(estado, {s.str(), k});
    if (noNudos != n || noBarras != n - 1 || noCombos != 1)
        estado.SkipWithError("the generated file was not read whole");
}

}  // namespace

BENCHMARK(BM_funcionLeerArchivo)
    ->Args({10, 5})
    ->Args({40, 10})
    ->Args({100, 20})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_ReferenciasTrasUnPuntual)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilasDeCombo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NombresDeCombo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParesDeUnCombo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnComboLargo)
    ->Args({1000, 10000})
    ->Args({3000, 30000})
    ->Args({10000, 100000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
