#pragma once

#include <cstddef>
#include <string>
#include <utility>

// Input files that a reckoning of model building, done before each step, once got wrong:
// words of megabytes where a few bytes were counted (the process was killed in a memory
// group, the step taking far more than reckoned), many combinations on a chain of nodes,
// and names repeated so often that the reckoning refused a file that fits. Under the
// kernel's data limit each must read, or be refused with one line, at any memory.

namespace hostiles {

// A frame of two bars, 1-2 a column and 2-3 a beam, fixed at node 1, under its self weight
// and a point load at node 3; each piece can be swapped for a hostile one.
struct Piezas {
    std::string nudos = "1 0 0 2 0 3 3 6 3";
    std::string seccion = "S";
    std::string caso = "P";         // the point load's case
    std::string pesoPropio = "PP";  // the self weight's case
    std::string fila;               // a row after the combination
};

inline std::string modelo(const Piezas& p)
{
    return "nudos: " + p.nudos + "\nbarras: 1 1 2 2 2 3\napoyo: 1 1 1 1\nseccionRectangular: " + p.seccion
         + " 0.3 0.5 2.5e7 24 1 2\npuntual: " + p.caso + " 0 -10 0 3\npesoPropio: " + p.pesoPropio
         + "\ncombo: C1 1.2 PP 1.6 P\n" + p.fila + "\n";
}

inline std::string enorme(std::size_t bytes, char letra) { return std::string(bytes, letra); }

// The frame with one piece in place of its own.
inline std::string conPieza(std::string Piezas::*pieza, std::string texto)
{
    Piezas p;
    p.*pieza = std::move(texto);
    return modelo(p);
}

// Files of one word of `bytes` bytes, each named after what the word is.
struct PalabraEnorme {
    const char* nombre;
    std::string (*texto)(std::size_t bytes);
};

const PalabraEnorme kPalabrasEnormes[] = {
    // "nudos:" followed by one word of letters, and no number after it.
    {"NudosConUnaPalabraEnorme", [](std::size_t n) { return conPieza(&Piezas::nudos, enorme(n, 'n')); }},
    // The self weight's case: every bar holds its name.
    {"PesoPropioConNombreEnorme", [](std::size_t n) { return conPieza(&Piezas::pesoPropio, enorme(n, 'p')); }},
    // A section's name, given to both bars.
    {"SeccionConNombreEnorme", [](std::size_t n) { return conPieza(&Piezas::seccion, enorme(n, 's')); }},
    // The point load's case.
    {"PuntualConNombreEnorme", [](std::size_t n) { return conPieza(&Piezas::caso, enorme(n, 'c')); }},
    // A scale of that many digits.
    {"EscalaConCifrasSinFin", [](std::size_t n) { return conPieza(&Piezas::fila, "escalaM: " + enorme(n, '7')); }},
    // A mistyped number in a row, node 3's Y: "1,5" and then that many digits.
    {"NumeroMalEscritoSinFin",
     [](std::size_t n) { return conPieza(&Piezas::nudos, "1 0 0 2 0 3 3 6 1,5" + enorme(n, '5')); }},
};

// A cantilever chain of `nudos` nodes 1 apart along X, fixed at node 1, under its self weight
// and a point load at its end, with `combos` combinations of both: every node and bar holds
// one row of loads per combination, and the solve one column of results.
inline std::string cadenaConCombinaciones(int nudos, int combos)
{
    std::string texto = "nudos:";
    for (int i = 1; i <= nudos; ++i)
        texto += " " + std::to_string(i) + " " + std::to_string(i - 1) + " 0";
    std::string barras;
    texto += "\nbarras:";
    for (int i = 1; i < nudos; ++i) {
        texto += " " + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1);
        barras += " " + std::to_string(i);
    }
    texto += "\napoyo: 1 1 1 1\nseccionRectangular: S 0.3 0.5 2.5e7 24" + barras;
    texto += "\npuntual: P 0 -10 0 " + std::to_string(nudos) + "\npesoPropio: PP\n";
    for (int c = 0; c < combos; ++c)
        texto += "combo: C" + std::to_string(c) + " 1.2 PP " + std::to_string(1 + c) + " P\n";
    return texto;
}

// A file that fits: a chain of 31 nodes whose 30 bars get their sections from 100 rows,
// each naming a section of 1000 letters and three bars 3000 times over (about 2.6 MB of
// text; the last row naming a bar gives it its section). Its peak, some 11 MB, fits in a
// memory group of 40 MB and under an address-space limit of 400 MB. Counting every
// reference to a bar as a copy of the name, 9000 x 100 x 1000 bytes, makes it 0.9 GB.
inline std::string seccionesRepetidas()
{
    constexpr int kBarras = 30;
    std::string texto = "nudos:";
    for (int i = 1; i <= kBarras + 1; ++i)
        texto += " " + std::to_string(i) + " " + std::to_string(i - 1) + " 0";
    texto += "\nbarras:";
    for (int i = 1; i <= kBarras; ++i)
        texto += " " + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1);
    texto += "\napoyo: 1 1 1 1\n";
    for (int fila = 0; fila < 100; ++fila) {
        const std::string nombre = std::to_string(fila) + enorme(1000 - std::to_string(fila).size(), 's');
        const auto barra = [&](int salto) { return " " + std::to_string(1 + (fila + salto) % kBarras); };
        const std::string tres = barra(0) + barra(7) + barra(19);
        texto += "seccionRectangular: " + nombre + " 0.3 0.5 2.5e7 24";
        for (int vez = 0; vez < 3000; ++vez)
            texto += tres;
        texto += "\n";
    }
    texto += "puntual: P 0 -10 0 " + std::to_string(kBarras + 1) + "\npesoPropio: PP\ncombo: C1 1.2 PP 1.6 P\n";
    return texto;
}

}  // namespace hostiles
