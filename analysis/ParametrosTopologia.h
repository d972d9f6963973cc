#pragma once
// What the topology dialog decides about its options, as plain functions the
// dialog's handlers call: the code selection and the display mode it sets on
// the origin, the defaults, and the checks of the proximity and minimum
// vector boxes when the user leaves them.
#include <cstdint>
#include <string>

enum class SeleccionTopologia { Todos, ConCurvas, Sel1, Sel2, Sel3, Sel4 };

// Caption of the option ("Todos los códigos 2D y 3D", ...).
std::string TextoSeleccion(SeleccionTopologia s);
// Display mode set on the origin document: 0, 256, 512, 1024 or 2048.
std::int16_t ModoSeleccion(SeleccionTopologia s);
// Contour lines are read for every option but "Todos los códigos 2D y 3D".
bool IncluyeCurvas(SeleccionTopologia s);
// "&Editar Selecciones 1-4" is enabled for the four selections only.
bool EditaSelecciones(SeleccionTopologia s);
// The option that matches a display mode left by the code-set editor.
SeleccionTopologia SeleccionDeModo(std::int32_t modo);

// Decimals proposed for an origin of that reference scale: 3 below 200.
std::int16_t DecimalesPorDefecto(double escalaRef);

// Leaving the proximity box: "" when the text is valid (then both boxes may
// be rewritten: the proximity with 2 decimals, the vector raised to the
// proximity + 1), else the message to show, with nothing changed.
std::string CompruebaProximidad(std::string& proximidad, std::string& vector);
// Leaving the minimum-vector box: "" when valid (rewritten with 2 decimals),
// else the message; a vector below the proximity + 1 is set to that value
// with its message.
std::string CompruebaVector(std::string& vector, const std::string& proximidad);
