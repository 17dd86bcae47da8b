#pragma once

// resolverArchivo [ARCHIVO [MARCA]] reads and solves ARCHIVO in a process of its own. MARCA,
// the number of a file descriptor open for writing, gets one byte as the program's main
// begins, before it allocates anything: under a tight memory limit, a process the kernel
// kills while it loads the program (what that takes varies with what the machine has
// cached, not with the program) can then be told from one killed in the program's code.
// Its exit codes:
namespace resolverArchivo {

constexpr int kResuelto = 0;    // every node has results, and nothing was said of memory
constexpr int kRehusado = 1;    // one line said there was no memory, and no node has results
constexpr int kSinArchivo = 2;  // no file named (none, or an empty name)
constexpr int kSinModelo = 3;   // nothing said of memory, and no results: a faulty file
constexpr int kOtro = 4;        // anything else, its console text on standard error

constexpr char kMarca = 'm';    // the byte written to MARCA

}  // namespace resolverArchivo
