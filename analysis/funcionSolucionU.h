#pragma once

// Solves the frame held in nudo and barra for every load combination at once by the
// direct stiffness method (dense matrices, one full-pivoting LU factorisation of the free
// part) and stores the displacements and reactions in every node and the end
// displacements in every bar. Run it after model building, only when noNudos, noBarras and
// noCombos are all non-zero. Free directions that nothing stiffens beyond rounding are
// counted and named on the console (one line for the idle ones, one for the loaded ones)
// and held at 0; a mechanism is held at one direction of each of its modes, picked so that
// the rest has full rank, and one line names the first one held (none when a loaded
// direction's line has said the structure is unstable).
// A model that does not fit in memory, or whose stiffness, loads or results are not
// finite, is left unsolved (no result in any node or bar) with one line that says why.
void funcionSolucionU();

// The solver's steps in the order funcionSolucionU runs them, exposed so the benchmark can time each.
namespace pasosSolucion {

void vaciarResultados();         // empties every analysis variable
void ensamblarRigidez();         // kEstructura from the bars' global stiffness
void ensamblarCargas();          // pCombo: bars' equivalent nodal loads plus node loads
void sumarResortes();            // node springs on the diagonal of kEstructura
void particionar();              // gdlLibres, noLibres, then reunirLibres
void reunirLibres();             // kLL and pL from the free directions of gdlLibres
void resolverLibres();           // uLibres from the LU of kLL's stiffened directions (two for a mechanism)
void repartirDesplazamientos();  // u, and the displacements of every node and bar
void calcularReacciones();       // reacciones, and the reactions of every node

// Bytes of the dense matrices a solve of the model as it stands holds: kEstructura, kLL
// and the LU's copy of it, and the tables of loads and results. funcionSolucionU checks it
// against memoriaDisponible() before the assembly.
double memoriaNecesaria();

// LU factorisations of the last solve: 0 without a free direction that anything stiffens, 1
// for a structure of full rank, 2 for a mechanism.
int factorizaciones();

}  // namespace pasosSolucion
