#pragma once

#include <gtest/gtest.h>

#include <string>

#include "archivosTemporales.h"
#include "capturaConsola.h"
#include "funcionLeerArchivo.h"
#include "funcionSolucionU.h"
#include "modeloDePrueba.h"
#include "variablesGlobales.h"

// Input texts read and solved as the program does, each in a fresh program-wide state,
// for the tests of the solver off the happy path.
class SolucionExtrema : public ::testing::Test {
protected:
    void SetUp() override { prueba::reiniciarEstado(); }
    void TearDown() override { prueba::reiniciarEstado(); }

    // Reads the text and solves it; answers the solver's console lines only.
    std::string leerYResolver(const std::string& texto)
    {
        nombreArchivo = directorio.escribir("entrada.txt", texto);
        {
            CapturaConsola lectura;
            funcionLeerArchivo();
        }
        CapturaConsola consola;
        funcionSolucionU();
        return consola.texto();
    }

    const objNudo2d& nudoUsuario(int n) const { return nudo[static_cast<std::size_t>(punteroNudos[n])]; }

    DirectorioTemporal directorio;
};
