#pragma once

// Builds the model from the input file named by nombreArchivo: fills nudo and barra, the
// counts noNudos, noBarras and noCombos, the user-number lookups, the drawing scales and
// precision, with one progress line per step on the console. nudo and barra are expected
// empty on entry. When no model can be built (the file cannot be opened or is not a
// regular file, holds no whole row of "nudos:", or its "nudos:" or "barras:" table is
// faulty) the counts are 0 and nudo and barra stay empty; the console says why. The
// building runs under a data limit set from the memory available (limiteDeDatos.h): a
// model that does not fit ends it with one line and no model.
void funcionLeerArchivo();
