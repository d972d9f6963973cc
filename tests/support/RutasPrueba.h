#pragma once
// Where the tests find their fixtures and the built programs' data.
//
// Every test source gets this header through the compiler's -include, so the
// compile lines of the tests hold no path of the checkout: two checkouts of the
// same tree then compile the tests alike and share the compiler cache. The
// paths themselves are compiled into RutasPrueba.cpp only.
namespace quimbrel_pruebas {
const char* CarpetaDatosPrueba();  // tests/data of this checkout
const char* CarpetaBinarios();     // bin/ of this build
}  // namespace quimbrel_pruebas

#define QUIMBREL_DATOS_PRUEBA (::quimbrel_pruebas::CarpetaDatosPrueba())
#define QUIMBREL_BIN (::quimbrel_pruebas::CarpetaBinarios())
