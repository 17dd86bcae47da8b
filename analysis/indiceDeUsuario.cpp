/*
 * Maps the user numbers in the first column of the "nudos:" and "barras:" tables to the rows that
 * define them, and reports every faulty row on the console. Indice::indexar fills filas, which
 * holds, for each user number, its first row or -1. fila, referido and puntero then read filas, so
 * they need indexar to have run first. tablasSanas indexes both tables, checks each bar's ends
 * against the node index, and accepts the model only if the error count across all of these is
 * zero.
 */
#include "indiceDeUsuario.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

// The four strings word every message for a class, so that a bar gets "la" and "definida" where a
// node gets "el" and "definido".
const Clase claseNudo{"nudos:", "el", "nudo", "definido"};
const Clase claseBarra{"barras:", "la", "barra", "definida"};

namespace {

// A user number as the console shows it: truncated, without exponent while it fits.
std::string comoEntero(double valor)
{
    const double entero = std::trunc(valor);
    // Below 1e15 the cast stays well inside the range of long long. A NaN fails this test and is
    // printed by the stream instead.
    if (std::fabs(entero) < 1e15)
        return std::to_string(static_cast<long long>(entero));
    std::ostringstream texto;
    texto << entero;
    return texto.str();
}

// The largest number of the table's first column that is not refused (truncated), -1 for none.
double mayorNumero(const Eigen::MatrixXd& tabla)
{
    double mayor = -1.0;
    for (Eigen::Index r = 0; r < tabla.rows(); ++r) {
        const double numero = std::trunc(tabla(r, 0));
        // This applies the same bounds that indexar refuses, so filas holds one slot per accepted
        // number. For example, the numbers 0 and 3 give 4 slots.
        if (numero >= 0.0 && numero <= numeroMaximo)
            mayor = std::max(mayor, numero);
    }
    return mayor;
}

// A bar joins two different nodes that "nudos:" defines.
int revisarBarras(const Eigen::MatrixXd& tabla, const Indice& nudos, const Indice& barras)
{
    int errores = 0;
    for (Eigen::Index r = 0; r < tabla.rows(); ++r) {
        const double numero = std::trunc(tabla(r, 0));
        bool extremosDefinidos = true;
        for (int extremo = 1; extremo <= 2; ++extremo) {
            // A NaN or an undefined number gives -1. Each missing end counts as its own error.
            if (nudos.fila(tabla(r, extremo)) >= 0)
                continue;
            barras.error(r) << "el nudo " << comoEntero(tabla(r, extremo)) << " de la barra " << comoEntero(numero)
                            << " no está definido en nudos:" << std::endl;
            extremosDefinidos = false;
            ++errores;
        }
        // Rows are compared, not raw values, so the ends 2.3 and 2.9 both resolve to node 2 and
        // are reported.
        if (extremosDefinidos && nudos.fila(tabla(r, 1)) == nudos.fila(tabla(r, 2))) {
            barras.error(r) << "la barra " << comoEntero(numero) << " empieza y termina en el nudo "
                            << comoEntero(tabla(r, 1)) << std::endl;
            ++errores;
        }
    }
    return errores;
}

}  // namespace

int Indice::fila(double numero) const
{
    // Written as !(numero > -1.0) so that NaN is refused too. A value such as -0.5 truncates to 0
    // and reads the slot of number 0.
    if (!(numero > -1.0) || std::trunc(numero) >= static_cast<double>(filas.size()))
        return -1;
    return filas[static_cast<std::size_t>(numero)];
}

int Indice::referido(double numero, const char* etiqueta, int aparicion) const
{
    const int f = fila(numero);
    if (f < 0)
        std::cout << "Advertencia: " << clase.articulo << ' ' << clase.nombre << ' ' << comoEntero(numero) << " de "
                  << etiqueta << " (aparición " << aparicion << ") no está " << clase.definido << " en "
                  << clase.etiqueta << "; se omite" << std::endl;
    return f;
}

int Indice::indexar(const Eigen::MatrixXd& tabla)
{
    int errores = 0;
    for (Eigen::Index r = 0; r < tabla.rows(); ++r) {
        const double numero = std::trunc(tabla(r, 0));
        if (numero < 0.0) {
            error(r) << "el número de " << clase.nombre << ' ' << comoEntero(numero) << " es negativo" << std::endl;
            ++errores;
        } else if (numero > numeroMaximo) {
            error(r) << "el número de " << clase.nombre << ' ' << comoEntero(numero) << " pasa de "
                     << static_cast<long>(numeroMaximo) << std::endl;
            ++errores;
        }
    }
    // When no number is accepted, mayorNumero gives -1 and filas is left empty, so every lookup
    // returns -1.
    filas.assign(static_cast<std::size_t>(mayorNumero(tabla) + 1.0), -1);
    for (Eigen::Index r = 0; r < tabla.rows(); ++r) {
        const double numero = std::trunc(tabla(r, 0));
        if (numero < 0.0 || numero > numeroMaximo)
            continue;
        int& primera = filas[static_cast<std::size_t>(numero)];
        // A repeated number keeps its first row. Each repeat is reported with that row counted
        // from 1.
        if (primera >= 0) {
            error(r) << clase.articulo << ' ' << clase.nombre << ' ' << comoEntero(numero) << " ya está " << clase.definido
                     << " en la fila " << primera + 1 << std::endl;
            ++errores;
            continue;
        }
        primera = static_cast<int>(r);
    }
    return errores;
}

Eigen::VectorXi Indice::puntero() const
{
    Eigen::VectorXi p(static_cast<Eigen::Index>(filas.size()));
    for (std::size_t n = 0; n < filas.size(); ++n)
        p(static_cast<Eigen::Index>(n)) = std::max(filas[n], 0);
    return p;
}

std::ostream& Indice::error(Eigen::Index r) const
{
    return std::cout << "Error en " << clase.etiqueta << " fila " << r + 1 << ": ";
}

bool tablasSanas(const Eigen::MatrixXd& tablaNudos, const Eigen::MatrixXd& tablaBarras, Indice& nudos,
                 Indice& barras)
{
    // With no whole node row nothing is indexed; otherwise errors from both tables are summed, so
    // every faulty row is reported in one run.
    if (tablaNudos.rows() == 0) {
        std::cout << "No se construye el modelo: no hay ninguna fila completa de nudos:" << std::endl;
        return false;
    }
    const int errores = nudos.indexar(tablaNudos) + barras.indexar(tablaBarras)
                      + revisarBarras(tablaBarras, nudos, barras);
    if (errores == 0)
        return true;
    std::cout << "No se construye el modelo: corregir los errores de nudos: y barras:" << std::endl;
    return false;
}

