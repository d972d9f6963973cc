#pragma once
// The folder chooser that the data-folder dialogs share: the volume list
// (the home folder, the file system's top and the volume of the current
// folder), the list of the subfolders of one folder with its button one
// level up, and the step of a proposed-folder button (a folder that exists
// is taken; a missing one is made after a question).
#include <functional>
#include <string>

class QComboBox;
class QListWidget;
class QToolButton;
class QWidget;

class ListaCarpetas {
public:
    // The three controls are made as children of `padre`; the caller lays them out.
    explicit ListaCarpetas(QWidget* padre);

    QComboBox* Drive1;
    QListWidget* Dir1;
    QToolButton* Image2;

    // Fills the volume list: the home folder, "/" and the volume of `ruta`,
    // each once; the volume of `ruta` (the home folder when empty) is selected.
    void LlenaUnidades(const std::string& ruta);
    // The selected volume, trimmed ("" when none).
    std::string Unidad() const;
    // The volume change: the folder list moves to the volume unless it is
    // already on it; AlCambiarUnidad runs.
    void CambiaUnidad();
    // Moves the folder list to a folder ("/" when empty) and lists its
    // subfolders (hidden ones left out); AlCambiarCarpeta runs. A folder
    // that cannot be read leaves the list empty and is told, titled
    // TituloError, once until another folder is read.
    void FijaCarpeta(const std::string& carpeta);
    void Subir();
    // The folder list's folder.
    const std::string& Carpeta() const { return carpeta_; }
    // The folder list's folder without a final "/" ("" for the top).
    std::string Seleccionada() const;

    std::function<void()> AlCambiarCarpeta;
    std::function<void()> AlCambiarUnidad;
    std::string TituloError = "Error en la unidad de discos";

private:
    std::string carpeta_;
    // The last folder told as unreadable.
    std::string sinLeer_;
};

// The parent of a folder ("/" for a folder at the top).
std::string CarpetaPadre(const std::string& carpeta);
// A name inside a folder, with one separator.
std::string UneCarpeta(const std::string& carpeta, const std::string& nombre);

// The proposed-folder button's step. True when `ruta` is a folder afterwards:
// it existed, or it was missing, the user answered Yes to "La carpeta …
// no existe. ¿Desea crearla nueva?" and it was made. A file of that name,
// or a folder that cannot be made, is told with `titulo` and gives false.
bool PreparaCarpetaPropuesta(const std::string& ruta, const std::string& titulo);
