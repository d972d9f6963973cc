#pragma once
// defAtributos: what every attribute dialog shares, as plain functions over
// the texts of its boxes: numbers typed in boxes, the checks of size, angle
// and height with their messages, the window caption, widths derived from a
// character height, and the textual and image attributes.
#include <cstdint>
#include <functional>
#include <string>

class cldGElto;
struct EstadoVentana;

namespace defAtributos {

// Whom the checks of an acceptance report to: the dialog. A message shows
// the text with the exclamation icon, puts the focus on the named box and
// lets events run once; a question (Yes/No) answers true for Yes, and on No
// does the same as a message.
class Interlocutor {
public:
    virtual ~Interlocutor() = default;
    virtual void Avisa(const std::string& texto, const std::string& caja) = 0;
    virtual bool Pregunta(const std::string& texto, const std::string& caja) = 0;
    // A notice that stops nothing and moves no focus: the information icon,
    // or the exclamation one for a warning.
    virtual void Nota(const std::string& texto, bool informacion) = 0;
    // The focus on the named box without a message (after a refusal the
    // operator answered).
    virtual void Foco(const std::string& caja) { (void)caja; }
};

// CR LF, the line break of the messages.
inline constexpr const char* CRLF = "\r\n";

// A box's number: ValNum, with a number too large to hold read as infinite
// (so that every range check refuses it).
double Numero(const std::string& texto);
// Rounded to the nearest whole number, halves to the even one (2.5 gives 2).
double RedondeaPar(double v);
// The same as a 32-bit whole number, held inside its range.
std::int32_t EnteroPar(double v);
// A box's number rounded, as text ("12,6" gives "13").
std::string TextoEntero(const std::string& texto);

// Angles: degrees typed, radians stored (single precision).
float GradosARadianes(double grados);
// Radians shown in degrees with 3 decimals (π/2 gives "90.000").
std::string TextoGrados(double radianes);
// z, distances: 3 decimals.
std::string TextoTresDecimales(double v);

// The common checks.
bool TamañoValido(double v);  // 1 to 9999
bool AnguloValido(double v);  // -360 to 360
bool CotaValida(double v);    // -1E7 to 1E7
std::string MensajeTamaño(const std::string& etiqueta);
extern const std::string MensajeAngulo;
extern const std::string MensajeCota;
// The finding and "¿Correcto?" on the next line.
std::string Confirmacion(const std::string& hallazgo);

// Width derived from a height: v × factor, rounded halves to even.
std::int32_t AnchoDesdeAlto(double alto, double factor);
inline constexpr double FactorAnchoTexto = 0.8;
inline constexpr double FactorAnchoCota = 0.8889;
// Editing a text's size: the height box as a whole height, halves to even
// (written when it differs from the element's), and the width derived from
// the box's value with the factor. A value the element refuses is skipped.
// True when the height was written.
bool EscribeAltoYAncho(cldGElto& elto, const std::string& txtAlto, double factorAncho);
// The text and dimension dialogs' label: the trimmed box written when it
// differs from the element's label or the element has none; a label the
// element refuses is skipped. True when written.
bool EscribeRotuloTexto(cldGElto& elto, const std::string& txtRotulo);

// "Atributos de CODE - description  [kind]": the centroid kind's name for
// type 303, the code type's name for the others.
std::string TituloAtributos(const cldGElto& elto);
// The family label: the first 8 characters of the family caption.
std::string EtiquetaFamilia(const std::string& textoFamilia);

// Stored z, angle and mode of capture: the placement option of the three-
// option dialogs (0 position, 1 + angle, 3 + angle + size).
std::int16_t OpcionSituacion(std::int16_t modo);

// The placement-mode procedure: when capturing, the option selected becomes
// the state's placement mode; when editing nothing changes.
void ActualizaModoSituacion(EstadoVentana& estado, std::int16_t opcion, bool modificar);

// The placement-mode procedure, then the angle when the mode lets it be
// typed (mode 0): -360 to 360, stored in radians when capturing. False after
// its message.
bool CompruebaAnguloSituacion(const std::string& txtAngulo, std::int16_t opcion, EstadoVentana& estado, bool modificar,
                              Interlocutor& dialogo);
// A number box in a range; otherwise the message, with the focus on the box.
bool CompruebaRango(const std::string& texto, double min, double max, const std::string& mensaje,
                    const std::string& caja, Interlocutor& dialogo);

// Textual attribute shown in a box: trimmed, at most 30000 characters.
std::string TextoAtributoMostrado(const cldGElto& elto);
// Writes the textual attribute when the operator changed it: a box that
// still holds what was shown writes nothing, so a longer stored text is
// never cut. True when written.
bool EscribeAtributoTextual(cldGElto& elto, const std::string& caja, const std::string& mostrado);
// Writes the image attribute (the name the dialog holds) when it differs
// from the element's, trimmed. True when written.
bool EscribeAtributoImagen(cldGElto& elto, const std::string& nombre);

// Path of an image name inside the image folder, or "" when the name is
// empty, absolute or climbs out of the folder (such a name counts as a
// missing picture; the name itself is kept).
std::string RutaImagen(const std::string& carpeta, const std::string& nombre);

// Runs one step of a loading or an acceptance; a step the element or the
// document refuses (the system's error) is skipped, any other error is shown
// once as unexpected and skips it too. True when it ran to its end.
bool Intenta(const std::function<void()>& paso);

// A whole-number box (halves to even) written through `escribe` when it
// differs from what `lee` gives; a value the element refuses is skipped.
// True when written.
template <class Lee, class Escribe>
bool EscribeEntero(const std::string& texto, Lee&& lee, Escribe&& escribe) {
    const std::int32_t n = EnteroPar(Numero(texto));
    if (n == lee()) return false;
    bool escrito = false;
    Intenta([&] {
        escribe(n);
        escrito = true;
    });
    return escrito;
}

}  // namespace defAtributos
