/*
 * Drives the list window's ".lag" file. Inicio loops over the file dialog (AbrirLAG) and Carga
 * until a list loads or the user gives up. Carga creates a missing file at once through
 * GuardarLAG, decides read-only mode and checks the requested type, and on any ErrorSistema it
 * forgets everything through Olvida. The entry helpers check the typed fields before
 * GuardaEntradaLista writes them into a slot and sets Modificado, which GuardarLAG and the
 * close-time save both look at. SeleccionarArchivoGrafico is a separate dialog that picks an
 * existing ".slv" and remembers its folder.
 */
#include "lists/ListaLAG.h"

#include <cmath>
#include <limits>

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

constexpr std::int32_t ErrorListaVacia = 4952;
constexpr std::int32_t ErrorSinArchivo = 4953;
constexpr std::int32_t ErrorOtroTipo = 4954;

// The number an error shows in this window: the graphic classes' errors
// less the error base + 51000, others as they are.
std::int64_t NumeroMostrado(std::int32_t numero) {
    // With desde = BaseError + 51000, the number desde + 7 shows as 7, while desde + 5000 and
    // anything below desde show unchanged. The 64-bit sum keeps the addition from overflowing 32
    // bits.
    const std::int64_t desde = static_cast<std::int64_t>(BaseError) + 51000;
    const std::int64_t n = numero;
    return (n >= desde && n <= desde + 4999) ? n - desde : n;
}

std::int32_t UltimoValido(const ListaArchivos& l) {
    // Bounds the loops by both UltimoRegistro and the vector's real size. With UltimoRegistro 10
    // and 5 records this gives 4; with no records it gives -1 and the loops run zero times.
    return std::min<std::int32_t>(l.UltimoRegistro, static_cast<std::int32_t>(l.Registros.size()) - 1);
}

}  // namespace

DialogoLista ListaLAG::Dialogo() const {
    return {Titulo, CopyRight, "Listas de Archivos Gráficos Selvatro (*.lag)|*.lag", "lag", SoloConsulta};
}

std::string ListaLAG::AbrirLAG(bool& cancelado, bool reescribir) {
    return EligeArchivoLista(Dialogo(), cancelado, reescribir);
}

void ListaLAG::Olvida() {
    // With the path cleared, a later GuardarLAG returns at once and writes nothing.
    Lista = ListaArchivos{};
    ArchivoLAG.clear();
}

void ListaLAG::Carga() {
    try {
        const bool existe = defGeneral::Existe(ArchivoLAG);
        // A read-only session cannot create the file, so a missing path is an error here rather
        // than a new list.
        if (!existe && SoloConsulta)
            throw ErrorSistema(ErrorSinArchivo, "SoloConsulta y no se pudo encontrar el archivo especificado");
        if (SoloConsulta) {
            avisos().Mensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.", vbInformation, Titulo);
        } else if (existe && sistema().EsSoloLectura(ArchivoLAG)) {
            SoloConsulta = true;
            avisos().Mensaje("El archivo " + ArchivoLAG +
                                 " tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.\nLos cambios "
                                 "NO serán guardados.",
                             vbInformation, Titulo);
        } else if (!existe) {
            // Defaults to ListaSimple. A requested simple, urban or rural type is used as is.
            // Otherwise, unless AnularCatastro is set, the user is asked: Yes keeps a simple list,
            // and No leads to a second question where Yes gives rural and No gives urban.
            std::int32_t tipo = ListaSimple;
            if (TipoSolicitado == ListaSimple || TipoSolicitado == ListaUrbana || TipoSolicitado == ListaRustica)
                tipo = TipoSolicitado;
            else if (!AnularCatastro &&
                     avisos().Mensaje("Archivo nuevo. ¿ Que uso se va a hacer de él ?\n\nSi: Sólo listas de "
                                      "Archivos Gráficos Selvatro (.slv)\nNo: Listas de archivos para exportar a "
                                      "formato FICC",
                                      vbQuestion + vbYesNo, Titulo) != vbYes)
                tipo = avisos().Mensaje("¿ Que tipo de formato FICC ?\n\nSi: Rústica.\nNo: Urbana.",
                                        vbQuestion + vbYesNo, Titulo) == vbYes
                           ? ListaRustica
                           : ListaUrbana;
            Lista.TipoLista = tipo;
            Lista.IniciaLista();
            // GuardarLAG writes only a modified list, so the flag is what makes the new file exist
            // on disk before it is read back below.
            Lista.Modificado = true;
            GuardarLAG();
        }
        // A new file is read back from disk, so it goes through the same loading path as an
        // existing one.
        Lista.IniciaLista();
        Lista.Lee(ArchivoLAG);
        // Only an explicit urban or rural request is enforced. ListaSimple or TipoSinSolicitar
        // accept a file of any type.
        if ((TipoSolicitado == ListaUrbana || TipoSolicitado == ListaRustica) && TipoSolicitado != Lista.TipoLista) {
            avisos().Mensaje("El tipo de lista de Archivos Gráficos Selvatro (.slv) de\n" + ArchivoLAG +
                                 "\nno se corresponde con el solicitado: \n" + NombreTipoLista(TipoSolicitado),
                             vbExclamation, Titulo);
            throw ErrorSistema(ErrorOtroTipo, "El archivo no es de " + NombreTipoLista(TipoSolicitado));
        }
        // An empty list opened read-only could never gain entries, so it is refused.
        if (Lista.NumeroUsados() == 0 && SoloConsulta)
            throw ErrorSistema(ErrorListaVacia, "SoloConsulta y el archivo especificado está vacío");
    } catch (ErrorSistema& e) {
        // Any ErrorSistema thrown above, including those from Lee or GuardarLAG, leaves no
        // half-loaded list. The same object is then rethrown with the procedure name added. Other
        // exception types pass through without Olvida.
        Olvida();
        e.AñadeProcedimiento("frmArchivos.Inicio");
        throw;
    }
}

bool ListaLAG::Inicio(const std::function<void(const std::string&)>& alMostrar) {
    for (;;) {
        bool cancelado = false;
        ArchivoLAG = AbrirLAG(cancelado);
        // Nothing has been loaded on this path, so returning false with an empty path matches the
        // forgotten state.
        if (ArchivoLAG.empty() || cancelado) {
            ArchivoLAG.clear();
            return false;
        }
        if (alMostrar) alMostrar(ArchivoLAG);
        try {
            Carga();
            return true;
        } catch (const ErrorSistema& e) {
            // Carga has already forgotten the list, so the shown path is cleared to match.
            if (alMostrar) alMostrar("");
            // Yes goes back to the dialog for another file. Any other answer returns false with
            // the list already forgotten.
            if (avisos().Mensaje("Error " + std::to_string(NumeroMostrado(e.Numero())) + " " + e.Descripcion() +
                                     "\n\n¿ Desea intentarlo con otro archivo ?",
                                 vbQuestion + vbYesNo, Titulo) != vbYes)
                return false;
        }
    }
}

void ListaLAG::GuardarLAG() {
    if (ArchivoLAG.empty() || !Lista.Modificado || SoloConsulta) return;
    Lista.Guarda(ArchivoLAG);
}

bool ListaLAG::GuardaAlCerrar(const std::function<void(const std::string&)>& alCambiar) {
    // The save step runs only through GuardarLAG, so its three guards also apply at close. The
    // result tells whether the window may close.
    return GuardaListaAlCerrar(Dialogo(), ArchivoLAG, Lista.Modificado, [this] { GuardarLAG(); }, alCambiar);
}

// ---- Entries ----

std::string NombreNoCabe(const std::string& ruta) {
    // The limit is the byte size of the slot's Archivo field, measured in Windows-1252. An empty
    // string means the path fits.
    if (CabeEnCampoAnsi(ruta, sizeof(RegListaArchivos::Archivo))) return {};
    return "El nombre del archivo no cabe en la lista (128 caracteres Windows-1252):\n" + ruta;
}

std::string PlanoNormalizado(const std::string& texto) {
    return defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
}

bool NumeroLista(const std::string& texto, std::int32_t& valor) {
    std::string t = texto;
    if (!defGeneral::EsNumero(t)) return false;
    double v = 0;
    try {
        // nearbyint follows the current rounding mode, which by default sends ties to even: "2.5"
        // gives 2 and "3.5" gives 4.
        v = std::nearbyint(defGeneral::ValNum(t));
    } catch (const ErrorSistema&) {
        return false;
    }
    // Written as a negated range test so that a NaN also fails. For example, 2147483648 is
    // refused, and valor is left untouched on every false return.
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        return false;
    valor = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t SlotConNombre(const ListaArchivos& l, const std::string& nombre, std::int32_t excluido) {
    const std::int32_t ultimo = UltimoValido(l);
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        const RegListaArchivos& r = l.Registros[static_cast<std::size_t>(i)];
        // The comparison is exact, so names differing only in case are separate. The lowest
        // matching index is returned.
        if (i != excluido && !r.Vacio() && r.NombreArchivo() == nombre) return i;
    }
    return -1;
}

FalloLista CompruebaEntradaLista(const ListaArchivos& l, const EntradaLista& e, std::int32_t excluido) {
    const std::string nombre = defGeneral::QuitaBlancos(e.archivo);
    // The name is trimmed before every check, including the duplicate check at the end.
    if (nombre.empty()) return {"Debe dar valor al campo: Archivo .slv", CampoLista::Archivo};
    if (l.TipoLista == ListaUrbana) {
        const std::size_t n = LongitudCaracteres(e.plano);
        // The length is counted in characters, not bytes, and must be exactly 7 or 10. The code
        // must also fit the Plano field as Windows-1252.
        if ((n != 7 && n != 10) || !CabeEnCampoAnsi(e.plano, sizeof(RegListaArchivos::Plano)))
            return {"El campo Plano debe tener 7 (FICC MUC) ó\n7 ó 10 (FICC Clásico) caracteres. Repita.",
                    CampoLista::Plano};
    }
    if (l.TipoLista == ListaRustica) {
        // References into e, valid for the loop. Fields are checked in the order polígono, zona,
        // entidad, and only the first failure is reported.
        const struct {
            const std::string& texto;
            const char* nombre;
            CampoLista campo;
        } campos[] = {{e.poligono, "Polígono", CampoLista::Poligono},
                      {e.zona, "Zona Concentración", CampoLista::ZonaCon},
                      {e.entidad, "Ent.Menor(Mun.Ag.)", CampoLista::EntMenor}};
        for (const auto& c : campos) {
            std::int32_t v = 0;
            if (!NumeroLista(c.texto, v))
                return {std::string("El campo ") + c.nombre + " no es numérico. Repita.", c.campo};
        }
    }
    // The duplicate check comes last, so field errors are reported first. Passing the edited slot
    // as excluido lets an entry keep its own name.
    if (SlotConNombre(l, nombre, excluido) >= 0)
        return {"El Archivo Gráfico " + nombre + " ya existe.\nDebe cambiarlo.", CampoLista::Archivo};
    return {};
}

std::string PreguntaClaveRepetida(const ListaArchivos& l, const EntradaLista& e, std::int32_t excluido) {
    std::int32_t poligono = 0;
    // A rural polygon that does not parse raises no question; that refusal belongs to
    // CompruebaEntradaLista.
    if (l.TipoLista == ListaRustica && !NumeroLista(e.poligono, poligono)) return {};
    if (l.TipoLista != ListaUrbana && l.TipoLista != ListaRustica) return {};
    const std::int32_t ultimo = UltimoValido(l);
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        const RegListaArchivos& r = l.Registros[static_cast<std::size_t>(i)];
        if (i == excluido || r.Vacio()) continue;
        // Urban entries compare the stored sheet text exactly. Rural entries compare parsed
        // numbers, so "007" and "7" count as the same polygon. Only the first repeat found is
        // asked about.
        if (l.TipoLista == ListaUrbana && r.TextoPlano() == e.plano)
            return "El Plano " + e.plano + " ya existe.\n¿ Desea cambiarlo ?";
        if (l.TipoLista == ListaRustica && r.Poligono == poligono)
            return "El Polígono " + std::to_string(poligono) + " ya existe.\n¿ Desea cambiarlo ?";
    }
    return {};
}

void GuardaEntradaLista(ListaArchivos& l, std::int32_t i, const EntradaLista& e) {
    // at() throws std::out_of_range for a slot outside the vector.
    RegListaArchivos& r = l.Registros.at(static_cast<std::size_t>(i));
    if (!r.FijaArchivo(defGeneral::QuitaBlancos(e.archivo))) throw ErrorSistema(5, NombreNoCabe(e.archivo));
    if (l.TipoLista == ListaUrbana) r.FijaPlano(e.plano);
    if (l.TipoLista == ListaRustica) {
        // Return values are ignored because the entry was checked before. A field that failed to
        // parse would keep the slot's previous value, since NumeroLista leaves it untouched.
        NumeroLista(e.poligono, r.Poligono);
        NumeroLista(e.zona, r.ZonaConcentracion);
        NumeroLista(e.entidad, r.EntidadMenor);
    }
    // Marks the list for GuardarLAG and for the close-time save.
    l.Modificado = true;
}

std::string SeleccionarArchivoGrafico(const std::string& copyRight, const std::string& titulo, std::string& carpeta,
                                      bool& cancelado) {
    cancelado = false;
    // The first 8 characters name the settings application for the fallback folder and the dialog
    // captions.
    const std::string familia = SubcadenaCaracteres(copyRight, 0, 8);
    if (!defGeneral::ExisteCarpeta(carpeta)) carpeta = ajustes().Lee(familia, "Instal", "DatGraf", "");
    EleccionArchivo e;
    e.dialogo.titulo = "SELECCIONAR Archivo Gráfico " + familia;
    e.dialogo.filtro = "Archivos Gráficos " + familia + " (*.slv)|*.slv";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
    e.dialogo.extensionDefecto = "slv";
    e.titulo = titulo;
    // Only a valid existing ".slv" is accepted. Any other result becomes a message to the user,
    // with an extra hint when the file does not exist.
    e.comprueba = [](std::string& ruta) {
        const defGeneral::NombreElegido n = defGeneral::CompruebaAbrir(ruta, {"slv"});
        if (n == defGeneral::NombreElegido::Valido) return AvisoEleccion{};
        std::string m = defGeneral::MensajeNombre(n, ruta);
        if (n == defGeneral::NombreElegido::NoExiste) m += "\nDebe seleccionar un Archivo Gráfico existente.";
        return AvisoEleccion{m};
    };
    std::string ruta;
    try {
        ruta = EligeArchivoDialogo(e, cancelado);
    } catch (const ErrorSistema& error) {
        avisos().Mensaje("Error " + std::to_string(error.Numero()) + ", " + error.Descripcion() + " (Abrir .slv)",
                         vbOKOnly, titulo);
        // A dialog failure returns "" with cancelado false, unlike a user cancel, which returns ""
        // with cancelado true.
        cancelado = false;
        return {};
    }
    if (cancelado) return {};
    std::string c, nombre, extension;
    // carpeta changes only when the chosen path splits and its folder exists, so the next call
    // opens there.
    if (defGeneral::DivideRuta(ruta, c, nombre, extension) && defGeneral::ExisteCarpeta(c)) carpeta = c;
    return ruta;
}
