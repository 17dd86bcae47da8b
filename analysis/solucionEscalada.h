#pragma once

#include <vector>

// What a scaled solve did: the DOF that names a mechanism, the first direction held (-1 for
// a structure of full rank), and the LU factorisations it took.
struct SolucionEscalada {
    int mecanismo = -1;
    int factorizaciones = 0;
};

// K u = p over the free directions `activas` (positions in gdlLibres, ascending), solved
// for every combination as (S K S) y = S p, u = S y, with the Jacobi scaling S, into their
// rows of uLibres; the other rows are left as they are. Reads kLL and pL.
SolucionEscalada resolverEscalado(std::vector<int> activas);
