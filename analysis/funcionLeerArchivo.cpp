#include "funcionLeerArchivo.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "claseLeerArchivo.h"
#include "indiceDeUsuario.h"
#include "limiteDeDatos.h"
#include "variablesGlobales.h"

namespace {

using Filas = std::vector<claseLeerArchivo::Fila>;
using Valores = std::vector<double>;

// Whole numbers are read as reals and truncated toward zero. The truncation saturates at
// the range of an int, so a huge support code stays a code that holds its direction.
int truncar(double valor)
{
    if (valor >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (valor <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(valor);
}

// Swapped with empty ones, so that after a failed allocation the memory is given back.
void vaciarModelo()
{
    noNudos = 0;
    noBarras = 0;
    noCombos = 0;
    std::vector<objNudo2d>().swap(nudo);
    std::vector<objBarra2d>().swap(barra);
    punteroNudos.resize(0);
    punteroBarras.resize(0);
}

void escalasPorDefecto()
{
    escalaDef = 100;
    escalaM = 0.1;
    escalaV = 0.1;
    escalaN = 0.01;
    escalaTexto = 0.15;
    escalaApoyo = 0;
    precision = 3;
    escalaCarga = 0.1;
}

// A reading that builds no model: no node or bar, and the default scales.
void sinModelo()
{
    vaciarModelo();
    escalasPorDefecto();
}

// --- Rows that name elements ------------------------------------------------------------

// For every row k of a tag, calls accion(k, internal number) for each element the row names
// after its `fijos` fixed values (a row without element numbers changes nothing), in file
// order; references that no table row defines are reported and skipped.
template <class Accion>
void paraCadaReferencia(const Filas& filas, std::size_t fijos, const Indice& indice, const char* etiqueta,
                        Accion accion)
{
    for (std::size_t k = 0; k < filas.size(); ++k) {
        const Valores& v = filas[k].valores;
        for (std::size_t j = fijos; j < v.size(); ++j) {
            const int i = indice.referido(v[j], etiqueta, static_cast<int>(k + 1));
            if (i >= 0)
                accion(k, static_cast<std::size_t>(i));
        }
    }
}

// Reads the rows of one tag (values, then element numbers) and calls accion(values,
// internal number) for every element they name; prints the tag's progress line when the
// file has any such row.
template <class Accion>
void aplicarFilas(const claseLeerArchivo& lector, const char* etiqueta, std::size_t fijos, const Indice& indice,
                  const char* lineaDeProgreso, Accion accion)
{
    const Filas filas = lector.getFilasEtiqueta(etiqueta, 0);
    paraCadaReferencia(filas, fijos, indice, etiqueta,
                       [&](std::size_t k, std::size_t i) { accion(filas[k].valores, i); });
    if (!filas.empty())
        std::cout << lineaDeProgreso << std::endl;
}

// The loads of one tag gathered per element, in file order: the file row of each and its
// values. Each element then gets all of its loads in one call, where appending them one at
// a time would copy its table once per load.
template <int Columnas>
class CargasPorElemento {
public:
    using Fila = Eigen::Matrix<double, 1, Columnas>;

    explicit CargasPorElemento(std::size_t elementos) : cargas(elementos) {}

    void agregar(std::size_t elemento, std::size_t fila, const Fila& carga)
    {
        cargas[elemento].push_back({fila, carga});
    }

    // entregarA(element, case names, rows) for every element with loads, element by element.
    template <class Entregar>
    void entregar(const Filas& filas, Entregar entregarA)
    {
        for (std::size_t i = 0; i < cargas.size(); ++i) {
            if (cargas[i].empty())
                continue;
            std::vector<std::string> casos;
            casos.reserve(cargas[i].size());
            Eigen::MatrixXd valores(static_cast<Eigen::Index>(cargas[i].size()), Columnas);
            for (std::size_t j = 0; j < cargas[i].size(); ++j) {
                casos.push_back(filas[cargas[i][j].first].nombre);
                valores.row(static_cast<Eigen::Index>(j)) = cargas[i][j].second;
            }
            std::vector<Carga>().swap(cargas[i]);
            entregarA(i, std::move(casos), std::move(valores));
        }
    }

private:
    using Carga = std::pair<std::size_t, Fila>;
    std::vector<std::vector<Carga>> cargas;
};

// Reads the load rows of one tag (case name, `Columnas` values, element numbers): the load
// that carga(values, element, row) makes (none when it answers false) goes to every element
// the row names, and each element then gets all of its loads through one call of entregar.
// Prints the tag's progress line when the file has any such row.
template <int Columnas, class Carga, class Entregar>
void aplicarCargas(const claseLeerArchivo& lector, const char* etiqueta, std::size_t elementos, const Indice& indice,
                   const char* lineaDeProgreso, Carga carga, Entregar entregar)
{
    const Filas filas = lector.getFilasEtiqueta(etiqueta, 1);
    CargasPorElemento<Columnas> porElemento(elementos);
    paraCadaReferencia(filas, Columnas, indice, etiqueta, [&](std::size_t k, std::size_t i) {
        typename CargasPorElemento<Columnas>::Fila fila;
        if (carga(filas[k].valores, i, fila))
            porElemento.agregar(i, k, fila);
    });
    porElemento.entregar(filas, entregar);
    if (!filas.empty())
        std::cout << lineaDeProgreso << std::endl;
}

// --- The steps of model building, in their order ------------------------------------------

// The "nudos:" or "barras:" table, three numbers a row, and its count line.
Eigen::MatrixXd leerTabla(const claseLeerArchivo& lector, const char* etiqueta, const char* lineaDeCuenta)
{
    Eigen::MatrixXd tabla = lector.getMatriz(etiqueta, 3);
    std::cout << lineaDeCuenta << tabla.rows() << std::endl;
    return tabla;
}

void crearPunteroDeNudos(const Indice& nudos)
{
    punteroNudos = nudos.puntero();
    std::cout << "punteros de nudos internos OK" << std::endl;
}

// Without bars there is no bar lookup.
void crearPunteroDeBarras(const Indice& barras)
{
    if (noBarras == 0)
        return;
    punteroBarras = barras.puntero();
    std::cout << "puntero de barras internas OK" << std::endl;
}

void crearNudos(const Eigen::MatrixXd& tabla)
{
    nudo.resize(static_cast<std::size_t>(noNudos));
    for (int i = 0; i < noNudos; ++i) {
        objNudo2d& n = nudo[static_cast<std::size_t>(i)];
        const int numero = truncar(tabla(i, 0));
        n.setNumeroNudoUsuario(numero);
        n.setNumeroDeNudo(punteroNudos(numero));
        n.setCoordenadas(tabla(i, 1), tabla(i, 2));
    }
    std::cout << "transferencia de coord a nudos[i] OK" << std::endl;
}

// Codes X, Y, rotation (whole numbers: 1 restrained, 0 free), then node numbers.
void leerApoyos(const claseLeerArchivo& lector, const Indice& nudos)
{
    aplicarFilas(lector, "apoyo:", 3, nudos, "transferencia de apoyos a nudo[i] OK",
                 [](const Valores& v, std::size_t i) {
                     nudo[i].setApoyo(truncar(v[0]), truncar(v[1]), truncar(v[2]));
                 });
}

// Stiffnesses X, Y, rotation, then node numbers.
void leerResortes(const claseLeerArchivo& lector, const Indice& nudos)
{
    aplicarFilas(lector, "resorte:", 3, nudos, "transferencia de resortes a nudo[i] OK",
                 [](const Valores& v, std::size_t i) { nudo[i].setResorte(v[0], v[1], v[2]); });
}

// Case name, then Fx, Fy, Mz in global axes, then node numbers.
void leerCargasPuntuales(const claseLeerArchivo& lector, const Indice& nudos)
{
    aplicarCargas<3>(
        lector, "puntual:", nudo.size(), nudos, "transferencia de cargas puntuales a nudo[i] OK",
        [](const Valores& v, std::size_t, Eigen::RowVector3d& fila) {
            fila << v[0], v[1], v[2];
            return true;
        },
        [](std::size_t i, std::vector<std::string> casos, Eigen::MatrixXd filas) {
            nudo[i].setCargasPuntuales(std::move(casos), std::move(filas));
        });
}

// Every "combo:" row is one combination (name, then factor and case name pairs); a later
// row with a name already used adds its pairs into that combination. The rows are read
// once, for the nodes and the bars alike.
CombosDelModelo leerCombos(const claseLeerArchivo& lector)
{
    const Filas filas = lector.getParesEtiqueta("combo:", 1);
    CombosDelModelo combos;
    for (std::size_t k = 0; k < filas.size(); ++k) {
        const claseLeerArchivo::Fila& fila = filas[k];
        if (combos.contiene(fila.nombre))
            std::cout << "Advertencia: el combo " << fila.nombre << " de combo: (aparición " << k + 1
                      << ") repite un nombre anterior; sus pares se suman a ese combo" << std::endl;
        combos.agregarCombo(fila.nombre);
        for (std::size_t j = 0; j < fila.pares(); ++j)
            combos.agregarPar(fila.nombre, fila.valores[j], fila.nombres[j]);
    }
    noCombos = static_cast<int>(combos.cantidad());
    return combos;
}

void combosEnNudos(const CombosDelModelo& combos)
{
    for (objNudo2d& n : nudo)
        n.setCombos(combos);
    if (noCombos != 0)
        std::cout << "transferencia de combos a nudo[i] OK" << std::endl;
}

// Each bar between the nodes its row names (the tables are checked: both ends exist).
void crearBarras(const Eigen::MatrixXd& tabla, const Indice& nudos)
{
    barra.resize(static_cast<std::size_t>(noBarras));
    for (int i = 0; i < noBarras; ++i) {
        objBarra2d& b = barra[static_cast<std::size_t>(i)];
        const int numero = truncar(tabla(i, 0));
        const std::size_t inicio = static_cast<std::size_t>(nudos.fila(tabla(i, 1)));
        const std::size_t fin = static_cast<std::size_t>(nudos.fila(tabla(i, 2)));
        b.resetFlags();
        b.setNumeroBarraUsuario(numero);
        b.setNumeroDeBarra(punteroBarras(numero));
        b.setNudoInicio(static_cast<int>(inicio), nudo[inicio].getX(), nudo[inicio].getY());
        b.setNudoFinal(static_cast<int>(fin), nudo[fin].getX(), nudo[fin].getY());
        b.setNudoInicioUsuario(truncar(tabla(i, 1)));
        b.setNudoFinalUsuario(truncar(tabla(i, 2)));
    }
    std::cout << "transferencia de coord a barra[i] OK" << std::endl;
}

// Section rows: name, then two values that darSeccion takes (b and h of a rectangle, or A
// and I), E and unit weight, then bar numbers. The progress line comes also when the file
// has no such row.
void leerSecciones(const claseLeerArchivo& lector, const char* etiqueta, void (objBarra2d::*darSeccion)(double, double),
                   const Indice& barras, const char* lineaDeProgreso)
{
    const Filas filas = lector.getFilasEtiqueta(etiqueta, 1);
    paraCadaReferencia(filas, 4, barras, etiqueta, [&](std::size_t k, std::size_t i) {
        const Valores& v = filas[k].valores;
        (barra[i].*darSeccion)(v[0], v[1]);
        barra[i].setModuloE(v[2]);
        barra[i].setPesoEspecifico(v[3]);
        barra[i].setNombreDeSeccion(filas[k].nombre);
    });
    std::cout << lineaDeProgreso << std::endl;
}

// Fixity factors at the start and the end (1 rigid, 0 hinge), then bar numbers.
void leerArticulaciones(const claseLeerArchivo& lector, const Indice& barras)
{
    aplicarFilas(lector, "articulacion:", 2, barras, "transferencia de articulaciones a barra[i] OK",
                 [](const Valores& v, std::size_t i) { barra[i].setArticulacion(v[0], v[1]); });
}

// Case name, then Fi, Ff, Qi, Qf in the bar's local axes, then bar numbers.
void leerCargasLocales(const claseLeerArchivo& lector, const Indice& barras)
{
    aplicarCargas<4>(
        lector, "distribuidaLocal:", barra.size(), barras, "transferencia de cargas Locales a barra[i] OK",
        [](const Valores& v, std::size_t, Eigen::RowVector4d& fila) {
            fila << v[0], v[1], v[2], v[3];
            return true;
        },
        [](std::size_t i, std::vector<std::string> casos, Eigen::MatrixXd filas) {
            barra[i].setCargasLocales(std::move(casos), std::move(filas));
        });
}

// Case name, then the intensities at the start and the end along the global direction
// (dx, dy), then bar numbers. Resolved into the bar's local axes as each row is read (the
// end nodes are set by now), so that the bar's console lines come in file order.
void leerCargasGlobales(const claseLeerArchivo& lector, const Indice& barras)
{
    aplicarCargas<4>(
        lector, "distribuidaGlobal:", barra.size(), barras, "transferencia de cargas globales a barra[i] OK",
        [](const Valores& v, std::size_t i, Eigen::RowVector4d& fila) {
            return barra[i].cargaGlobalEnEjesLocales(v[0], v[1], v[2], v[3], fila);
        },
        [](std::size_t i, std::vector<std::string> casos, Eigen::MatrixXd filas) {
            barra[i].setCargasGlobales(std::move(casos), std::move(filas));
        });
}

// One "pesoPropio:" row names the case of every bar's self weight; none or several give none.
void leerPesoPropio(const claseLeerArchivo& lector)
{
    const int filas = lector.getNoEtiquetas("pesoPropio:");
    if (filas == 0) {
        std::cout << "No se calculará el peso propio de la estructura" << std::endl;
        return;
    }
    if (filas > 1) {
        std::cout << "No usar la etiqueta *pesoPropio:* más de una vez" << std::endl;
        return;
    }
    const std::string caso = lector.getString("pesoPropio:", 1);
    for (objBarra2d& b : barra)
        b.setPesoPropio(caso);
    std::cout << "Lectura de pesoPropio ---> OK" << std::endl;
}

// After every load of the bars, so that a combination may name the self-weight case.
void combosEnBarras(const CombosDelModelo& combos)
{
    for (objBarra2d& b : barra)
        b.setCombos(combos);
    if (noCombos != 0)
        std::cout << "transferencia de combos a barra[i] OK" << std::endl;
}

// A scale of the file replaces the default only when above 0; an absent tag reads as -1.
void leerEscala(const claseLeerArchivo& lector, const char* etiqueta, double& escala)
{
    const double valor = lector.getReal(etiqueta);
    if (valor > 0)
        escala = valor;
}

// The defaults, then the file's values, on every reading.
void leerEscalas(const claseLeerArchivo& lector)
{
    escalasPorDefecto();
    leerEscala(lector, "escalaDeflexion:", escalaDef);
    leerEscala(lector, "escalaM:", escalaM);
    leerEscala(lector, "escalaV:", escalaV);
    leerEscala(lector, "escalaN:", escalaN);
    leerEscala(lector, "escalaTexto:", escalaTexto);
    leerEscala(lector, "escalaApoyo:", escalaApoyo);
    // -1 is "not given"; other negative numbers of decimals mean nothing and read as 0.
    const int decimales = lector.getEntero("precision:");
    if (decimales != -1)
        precision = std::max(decimales, 0);
    leerEscala(lector, "escalaCarga:", escalaCarga);
}

void construirModelo()
{
    claseLeerArchivo lector;
    lector.setNombreArchivo(nombreArchivo);

    const Eigen::MatrixXd tablaNudos = leerTabla(lector, "nudos:", "lectura de nudos OK Num Nudos = ");
    const Eigen::MatrixXd tablaBarras = leerTabla(lector, "barras:", "lectura de barras OK Num Barras = ");
    Indice nudos(claseNudo);
    Indice barras(claseBarra);
    if (!tablasSanas(tablaNudos, tablaBarras, nudos, barras)) {
        leerEscalas(lector);
        return;
    }
    noNudos = static_cast<int>(tablaNudos.rows());
    noBarras = static_cast<int>(tablaBarras.rows());

    crearPunteroDeNudos(nudos);
    crearPunteroDeBarras(barras);
    crearNudos(tablaNudos);
    leerApoyos(lector, nudos);
    leerResortes(lector, nudos);
    leerCargasPuntuales(lector, nudos);
    const CombosDelModelo combos = leerCombos(lector);
    combosEnNudos(combos);
    if (noBarras != 0) {
        crearBarras(tablaBarras, nudos);
        leerSecciones(lector, "seccionRectangular:", &objBarra2d::setSeccionRectangular, barras,
                      "transferencia de secciones rect a barra[i] OK");
        // After the rectangular rows: a bar named in both keeps the generic row's section.
        leerSecciones(lector, "seccionGenerica:", &objBarra2d::setSeccionGenerica, barras,
                      "transferencia de secciones gen a barra[i] OK");
    }
    // End fixity and loads of bars whether or not there are bars: their rows then name
    // none, and say so.
    leerArticulaciones(lector, barras);
    leerCargasLocales(lector, barras);
    leerCargasGlobales(lector, barras);
    leerPesoPropio(lector);
    combosEnBarras(combos);
    leerEscalas(lector);
}

// Only a regular file is read: a pipe, a FIFO or a device can be read once at most (and a
// FIFO without a writer blocks the open), while the reader goes over the file once per tag.
// stat does not open the file, so nothing here can block.
bool esArchivoLegible(const std::string& ruta)
{
    struct stat datos {};
    return stat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode) && access(ruta.c_str(), R_OK) == 0;
}

}  // namespace

void funcionLeerArchivo()
{
    vaciarModelo();
    if (!esArchivoLegible(nombreArchivo)) {
        std::cout << "No se puede abrir el archivo de entrada: " << nombreArchivo << std::endl;
        escalasPorDefecto();
        return;
    }
    // A file larger than the memory this process may take, or a model that does not fit,
    // ends the reading with one line and no model, as any other unreadable file: the data
    // limit makes such an allocation fail as std::bad_alloc. The guard itself reads files to
    // find the memory available, so it stands inside the catch too, after the previous
    // model has been given back.
    try {
        const LimiteDeDatos limite;
        construirModelo();
    } catch (const std::bad_alloc&) {
        sinModelo();
        std::cout << "No hay memoria para leer el archivo de entrada: " << nombreArchivo << std::endl;
    }
}
