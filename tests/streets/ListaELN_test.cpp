/*
 * Tests how a ListaELN picks its file through scripted save dialogs, loads or creates that file,
 * and saves on close. Each GuionAvisos scripts, in order, the dialogs and messages the code under
 * test must show and the button answered to each. Load failures are checked for their error number
 * and the procedure names ending the description, and each leaves the list without a path and with
 * no entries. The save-at-close tests cover falling back to read-only and retrying a failed write
 * into a path chosen again.
 */
#include "streets/ListaELN.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/ErrorSistema.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "streets/ArchivoELN.h"
#include "tests/streets/ElnPython.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

const char* const Titulo = "Quimbrel - Entidades Lineales";

ListaELN Lista(bool soloConsulta) {
    ListaELN l;
    l.Titulo = Titulo;
    l.CopyRight = "Selvatro (c) pruebas";
    l.SoloConsulta = soloConsulta;
    return l;
}

// Writes a one-entry list file whose entry has the given number, so a later read can tell whether
// the file was rewritten.
void GuardaLista(const std::string& ruta, std::int32_t numero) {
    TablaElin t;
    RegElin r;
    r.Numero = numero;
    r.NombreVia = "Mayor";
    r.CodigoEje = "EJE";
    t.AñadeRegistro(r);
    ASSERT_TRUE(EscribeELN(ruta, t));
}

}  // namespace

// The blank name and the .txt name are each answered with Retry and bring the dialog back. The
// uppercase .ELN in a folder that does not exist passes the extension check and reaches the create
// question; No there also reopens the dialog.
TEST(ListaELN, ElDialogoArrancaEnDatGenYRepiteConNombreVacioOExtensionAjena) {
    CarpetaPrueba c;
    ajustes().Guarda("Selvatro", "Instal", "DatGen", c.Ruta() + "/");
    GuionAvisos g;
    g->EsperaGuardar(" ")
        .EsperaMensaje("No ha especificado ningún archivo.", vbRetry)
        .EsperaGuardar(c / "lista.txt")
        .EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry)
        .EsperaGuardar(c / "dir.v2/lista.ELN")
        .EsperaMensaje("no existe.\n¿Desea crearlo?", vbNo)
        .EsperaGuardar(c / "nueva")
        .EsperaMensaje("El archivo " + (c / "nueva.eln") + " no existe.\n¿Desea crearlo?", vbYes);
    ListaELN l = Lista(false);
    bool cancelado = true;
    // The extensionless name "nueva" comes back with ".eln" appended, and that full path is the
    // one the create question names.
    EXPECT_EQ(l.AbrirArchivoELN(cancelado), c / "nueva.eln");
    EXPECT_FALSE(cancelado);
    // The setting was stored with a trailing slash, but the dialog starts in the folder without
    // it.
    EXPECT_EQ(g->ultimoDialogo.carpetaInicial, c.Ruta());
    EXPECT_EQ(g->ultimoDialogo.filtro, "Entidades Lineales (*.eln)|*.eln");
    EXPECT_FALSE(g->ultimoDialogo.confirmaReemplazo);
    // Removed so later tests do not open their dialogs in this deleted folder.
    ajustes().Borra("Selvatro", "Instal", "DatGen");
}

// Each way out, an empty dialog answer or Cancel on any of the three messages, returns an empty
// path with the flag set.
TEST(ListaELN, CancelarElDialogoOLosMensajesTerminaCancelado) {
    struct Caso {
        const char* nombre;
        std::function<void(AvisosGuion&, const CarpetaPrueba&)> guion;
    } casos[] = {
        {"diálogo", [](AvisosGuion& g, const CarpetaPrueba&) { g.EsperaGuardar(""); }},
        {"nombre vacío",
         [](AvisosGuion& g, const CarpetaPrueba&) { g.EsperaGuardar("  ").EsperaMensaje("ningún", vbCancel); }},
        {"extensión",
         [](AvisosGuion& g, const CarpetaPrueba& c) {
             g.EsperaGuardar(c / "a.doc").EsperaMensaje("Extensión", vbCancel);
         }},
        {"crear", [](AvisosGuion& g, const CarpetaPrueba& c) {
             g.EsperaGuardar(c / "a.eln").EsperaMensaje("¿Desea crearlo?", vbCancel);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaPrueba c;
        GuionAvisos g;
        caso.guion(*g, c);
        ListaELN l = Lista(false);
        // Starts false so the test sees the call set it.
        bool cancelado = false;
        EXPECT_EQ(l.AbrirArchivoELN(cancelado), "");
        EXPECT_TRUE(cancelado);
    }
}

// The script expects nothing, so creating the missing file must show no message. The new file is
// 6176 bytes with no entries, and the list is not marked modified.
TEST(ListaELN, UnaListaNuevaSeCreaAlCargarla) {
    CarpetaPrueba c;
    GuionAvisos g;
    ListaELN l = Lista(false);
    l.ArchivoELN = c / "nueva.eln";
    l.Carga();
    EXPECT_EQ(std::filesystem::file_size(l.ArchivoELN), 6176u);
    CompruebaEln(l.ArchivoELN);
    EXPECT_EQ(l.Tabla.UltimoElin, -1);
    EXPECT_FALSE(l.Modificado);
}

// Read-only mode turns a missing file into 4953 and an empty one into 4952. A zero-length file is
// rejected as not a list, not created anew. A path through a regular file fails with 75, naming
// both the save and the start procedures.
TEST(ListaELN, FallosDeLaCargaLlevanSuProcedimientoYDejanLaListaVacia) {
    struct Caso {
        const char* nombre;
        bool soloConsulta;
        std::function<std::string(const CarpetaPrueba&)> prepara;
        std::int32_t numero;
        std::string texto;
    } casos[] = {
        {"no existe en solo consulta", true, [](const CarpetaPrueba& c) { return c / "no.eln"; }, 4953,
         "SoloConsulta y no se pudo encontrar el archivo especificado (frmElin.Inicio)"},
        {"vacía en solo consulta", true,
         [](const CarpetaPrueba& c) {
             EscribeELN(c / "v.eln", TablaElin{});
             return c / "v.eln";
         },
         4952, "SoloConsulta y el archivo especificado está vacío (frmElin.Inicio)"},
        {"de longitud cero", false,
         [](const CarpetaPrueba& c) {
             std::ofstream(c / "cero.eln");
             return c / "cero.eln";
         },
         BaseError + 55951, " No es de Entidades Lineales (frmElin.Inicio)"},
        {"no se puede crear", false, [](const CarpetaPrueba& c) {
             std::ofstream(c / "archivo");
             return c / "archivo/x.eln";
         },
         75, "(frmElin.GuardarELN) (frmElin.Inicio)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaPrueba c;
        GuionAvisos g;
        // Only the empty read-only file shows the read-only notice before failing; the missing one
        // fails without it.
        if (caso.soloConsulta && caso.numero == 4952) g->EsperaMensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.");
        ListaELN l = Lista(caso.soloConsulta);
        l.ArchivoELN = caso.prepara(c);
        try {
            l.Carga();
            // Reached only if Carga did not throw.
            ADD_FAILURE() << "cargada";
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), caso.numero);
            EXPECT_TRUE(e.Descripcion().ends_with(caso.texto)) << e.Descripcion();
        }
        // Whatever the failure, the path is cleared and the table left with no entries.
        EXPECT_EQ(l.ArchivoELN, "");
        EXPECT_EQ(l.Tabla.UltimoElin, -1);
    }
}

// A read-only attribute switches the list to read-only mode with a notice. Closing a modified list
// then succeeds without writing: the entry still reads 3.
TEST(ListaELN, SinPermisoDeEscrituraPasaASoloConsultaYNuncaEscribe) {
    CarpetaPrueba c;
    const std::string ruta = c / "ro.eln";
    GuardaLista(ruta, 3);
    sistema().FijaSoloLectura(ruta, true);
    GuionAvisos g;
    g->EsperaMensaje("El archivo " + ruta +
                     " tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.\nLos cambios NO serán "
                     "guardados.");
    ListaELN l = Lista(false);
    l.ArchivoELN = ruta;
    l.Carga();
    EXPECT_TRUE(l.SoloConsulta);
    l.Tabla.PonNumero(0, -1);
    l.Modificado = true;
    EXPECT_TRUE(l.GuardaAlCerrar());
    TablaElin t;
    LeeELN(ruta, t);
    EXPECT_EQ(t.Registro(0).Numero, 3);
}

// The failed write is answered with Retry, which opens the save dialog. Choosing an existing file
// asks before overwriting; No brings the dialog back, and Yes accepts it.
TEST(ListaELN, TrasUnGuardadoFallidoReintentarSobreOtraListaPreguntaAntesDeReescribirla) {
    CarpetaPrueba c;
    const std::string otra = c / "otra.eln";
    GuardaLista(otra, 77);
    ListaELN l = Lista(false);
    l.ArchivoELN = c / "archivo/x.eln";  // through a regular file: the write fails
    std::ofstream(c / "archivo");
    l.Tabla.PonNumero(static_cast<std::size_t>(l.Tabla.AñadeRegistro()), 5);
    l.Modificado = true;
    std::vector<std::string> mostradas;
    {
        GuionAvisos g;
        g->EsperaMensaje("No se pudo almacenar " + (c / "archivo/x.eln"), vbRetry)
            .EsperaGuardar(otra)
            .EsperaMensaje("El archivo " + otra + " ya existe.\n¿Desea reescribirlo?", vbNo)
            .EsperaGuardar(otra)
            .EsperaMensaje("ya existe.", vbYes);
        // Returns false, so the list stays open, with its path switched to the chosen file and
        // that path passed once to the callback.
        EXPECT_FALSE(l.GuardaAlCerrar([&](const std::string& r) { mostradas.push_back(r); }));
    }
    EXPECT_EQ(l.ArchivoELN, otra);
    EXPECT_EQ(mostradas, std::vector<std::string>{otra});
    {
        GuionAvisos g;
        // The empty script means this save to the accepted path asks nothing. The file then holds
        // the entry numbered 5.
        EXPECT_TRUE(l.GuardaAlCerrar());
    }
    TablaElin t;
    LeeELN(otra, t);
    EXPECT_EQ(t.Registro(0).Numero, 5);
    CompruebaEln(otra);
}

// Cancel on the error message closes without saving. Retry followed by an empty dialog answer
// keeps the list open and the old path.
TEST(ListaELN, TrasUnGuardadoFallidoCancelarCierraSinGuardarYReintentarCanceladoConservaLaRuta) {
    CarpetaPrueba c;
    std::ofstream(c / "archivo");
    const std::string mala = c / "archivo/x.eln";
    ListaELN l = Lista(false);
    l.ArchivoELN = mala;
    l.Modificado = true;
    {
        GuionAvisos g;
        g->EsperaMensaje("Error: 75, ", vbCancel);
        EXPECT_TRUE(l.GuardaAlCerrar());
    }
    {
        GuionAvisos g;
        g->EsperaMensaje("No se pudo almacenar", vbRetry).EsperaGuardar("");
        EXPECT_FALSE(l.GuardaAlCerrar());
        EXPECT_EQ(l.ArchivoELN, mala);
    }
    const std::string ro = c / "ro.eln";
    GuardaLista(ro, 1);
    sistema().FijaSoloLectura(ro, true);
    {
        GuionAvisos g;
        // Accepting an existing read-only file is refused after the overwrite question, and the
        // failing path is kept.
        g->EsperaMensaje("No se pudo almacenar", vbRetry)
            .EsperaGuardar(ro)
            .EsperaMensaje("ya existe.", vbYes)
            .EsperaMensaje("El archivo " + ro + " tiene atributo de sólo lectura.\nNo es válido.");
        EXPECT_FALSE(l.GuardaAlCerrar());
        EXPECT_EQ(l.ArchivoELN, mala);
    }
}
