#pragma once
// The list window's hold on its ".lag" file and the rules of its entries:
// choosing or creating the list (its type asked for a new one), loading it
// with the read-only mode "SOLO CONSULTA", another file offered after a
// failure, the checks of an entry before it is stored, and the save when the
// window closes (never while it is open, never in read-only mode).
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/ArchivoLista.h"
#include "lists/ListaArchivos.h"

// No type asked for by the opener.
inline constexpr std::int32_t TipoSinSolicitar = static_cast<std::int32_t>(0x80000001u);

class ListaLAG {
public:
    ListaArchivos Lista;
    std::string ArchivoLAG;
    bool SoloConsulta = true;
    std::int32_t TipoSolicitado = TipoSinSolicitar;
    bool AnularCatastro = true;
    // The window's caption (the prompts' title) and its family caption.
    std::string Titulo;
    std::string CopyRight;

    // The list-file dialog; "" when cancelled or on a failure of the dialog.
    std::string AbrirLAG(bool& cancelado, bool reescribir = false);
    // Loads the list at ArchivoLAG (chosen before): a missing one is created
    // at once with the type asked for (or asked of the user), read-only mode
    // is said or taken from the file, the type asked for is checked.
    // Failures are thrown with " (frmArchivos.Inicio)"; the list is then
    // forgotten.
    void Carga();
    // The whole opening: the dialog, the load and, after a failure, the
    // offer of another file. `alMostrar` hears the path to show ("" when
    // forgotten). True when a list is open.
    bool Inicio(const std::function<void(const std::string&)>& alMostrar);
    // Writes the list when modified, writable and with a path.
    void GuardarLAG();
    // The close's save: true when the window may close.
    bool GuardaAlCerrar(const std::function<void(const std::string&)>& alCambiar = {});
    // No list: type 0, no path, nothing modified, no slot used.
    void Olvida();

private:
    DialogoLista Dialogo() const;
};

// The fields of an entry as typed in the window.
struct EntradaLista {
    std::string archivo;
    std::string plano;
    std::string poligono, zona, entidad;
};

enum class CampoLista { Ninguno, Archivo, Plano, Poligono, ZonaCon, EntMenor };

struct FalloLista {
    std::string mensaje;
    CampoLista campo = CampoLista::Ninguno;
    explicit operator bool() const { return !mensaje.empty(); }
};

// A graphic file's path that does not fit the slot's name (128 Windows-1252
// bytes) is refused, never cut: the message, or "" when it fits.
std::string NombreNoCabe(const std::string& ruta);
// The sheet code as stored: trimmed, in capitals.
std::string PlanoNormalizado(const std::string& texto);
// A rural number: a plain number rounded to the nearest whole one (halves to
// the even one) that fits 32 bits; false otherwise (empty, text, too large).
bool NumeroLista(const std::string& texto, std::int32_t& valor);
// The refusals of Aceptar in their order (name, sheet code, numbers, file
// repeated in another used slot than `excluido`), over a normalized sheet code.
FalloLista CompruebaEntradaLista(const ListaArchivos& l, const EntradaLista& e, std::int32_t excluido);
// The question of a repeated sheet code (urban) or polygon (rural) in
// another used slot; "" when there is none.
std::string PreguntaClaveRepetida(const ListaArchivos& l, const EntradaLista& e, std::int32_t excluido);
// Stores a checked entry in slot i.
void GuardaEntradaLista(ListaArchivos& l, std::int32_t i, const EntradaLista& e);
// The slot among the used ones whose name is `nombre` (trimmed, case
// counts), other than `excluido`; -1 when none.
std::int32_t SlotConNombre(const ListaArchivos& l, const std::string& nombre, std::int32_t excluido = -1);

// The graphic-file dialog of the list window: an existing ".slv" chosen in
// the folder `carpeta` (read from the settings when it is not a folder, and
// kept as the folder of the file chosen). "" with `cancelado` when the user
// gave up.
std::string SeleccionarArchivoGrafico(const std::string& copyRight, const std::string& titulo, std::string& carpeta,
                                      bool& cancelado);
