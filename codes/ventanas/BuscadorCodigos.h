#pragma once
// The text search shared by the code list editor and the code chooser: the
// search box enables its button, each press shows the next code of the list
// whose name or description holds the text, and after the last one the
// window says so and returns to the code it started from.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class clDat;
struct RegCodigo;

class BuscadorCodigos {
public:
    // What the search needs of its window.
    struct Ventana {
        std::function<clDat*()> Documento;
        std::function<void()> LeeCodigoActual;      // counts the codes and reads the current one
        std::function<std::int32_t()> NumCodigos;
        std::function<std::string&()> Codigo;       // the window's current code name
        std::function<bool(std::int16_t)> Admitido;  // types the window lists
        std::function<void(const std::string&)> Mensaje;  // status-bar message
        std::function<void()> ListaElegida;         // the window's handling of a list choice
        std::string Titulo;
    };

    BuscadorCodigos(Ventana v, QComboBox* lista, QLineEdit* texto, QPushButton* boton);

    // The search text changed: the button follows it and the count restarts.
    void TextoCambiado();
    void Busca();
    void Reinicia() { aciertos_ = 0; }

private:
    void Selecciona(int indice);

    Ventana v_;
    QComboBox* lista_;
    QLineEdit* texto_;
    QPushButton* boton_;
    std::int32_t aciertos_ = 0;
};

// The status text of the code windows.
std::string TextoCodigoActual(std::int32_t numCodigos, const std::string& codigo);
// An error shown as the windows show it, with the procedure's suffix.
void MuestraErrorCodigos(const std::exception& e, const std::string& sufijo, const std::string& titulo);
// The entry of the list whose trimmed text is the name (letter case ignored); -1 when none.
int EntradaDeCodigo(const QComboBox* lista, const std::string& nombre);
// Makes that entry the list's current one without its change signal; false
// (nothing changed) when the list has none of that name.
bool PonEntradaDeCodigo(QComboBox* lista, const std::string& nombre);
// Reads the document's code count and, when it has codes, its current code's
// record and name; with none the name is emptied and the record left as it was.
void LeeCodigoDocumento(clDat& dat, std::int32_t& numCodigos, RegCodigo& registro, std::string& nombre);
// The colour swatches ("picCColorV", "picCColorP") and the description
// ("lblDescActual") of a code window for the record; grey and empty without one.
void MuestraDatosCodigo(QWidget* ventana, const RegCodigo* registro);
