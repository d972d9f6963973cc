// The list window's hold on its ".lag" file (creation with its type, read-only
// mode, the type asked for, another file after a failure, the save on close)
// and the rules of an entry (sheet code, rural numbers, repeated names and
// keys, names that do not fit a slot).
#include "lists/ListaLAG.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/base/ErrorSistema.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "tests/lists/ListasPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

// The window title. Dialogs are checked to begin with it.
const char* const Titulo = "Quimbrel - Listas de Archivos Gráficos Selvatro (.slv)";

// AnularCatastro set to true stops the questions about FICC use, and the new list comes out plain.
ListaLAG Lista(bool soloConsulta, std::int32_t tipo = TipoSinSolicitar, bool anular = false) {
    ListaLAG l;
    l.Titulo = Titulo;
    l.CopyRight = "Selvatro (c) pruebas";
    l.SoloConsulta = soloConsulta;
    l.TipoSolicitado = tipo;
    l.AnularCatastro = anular;
    return l;
}

// The names are added in order with no sheet codes, and the list is written at once.
void GuardaLista(const std::string& ruta, std::int32_t tipo, const std::vector<std::string>& nombres) {
    ListaArchivos l = ListaNueva(tipo);
    for (const std::string& n : nombres) Añade(l, n);
    l.Guarda(ruta);
}

// The header line of the independent dump. at(0) throws if the dump is empty.
std::string Cabecera(const std::string& ruta) { return VuelcaLAG(ruta).at(0); }

}  // namespace

// Each case answers the save dialog with a missing file and confirms its creation. With no
// requested type and no cancellation, two questions choose the type: Yes gives a plain list, No
// then Yes gives a rural one, and No then No gives an urban one. The list is written at once as an
// empty new list, its type is the signature's low byte, and Modificado is false.
TEST(ListaLAG, UnaListaNuevaTomaSuTipoDeLasPreguntasOdelQueLlama) {
    struct Caso {
        const char* nombre;
        std::int32_t solicitado;
        bool anular;
        std::vector<int> respuestas;  // to the use, then to the FICC kind
        std::uint32_t firma;
    } casos[] = {
        {"sólo lista", TipoSinSolicitar, false, {vbYes}, 0xD0000E00u},
        {"rústica", TipoSinSolicitar, false, {vbNo, vbYes}, 0xD0000E0Cu},
        {"urbana", TipoSinSolicitar, false, {vbNo, vbNo}, 0xD0000E03u},
        {"catastro anulado", TipoSinSolicitar, true, {}, 0xD0000E00u},
        {"urbana pedida", ListaUrbana, false, {}, 0xD0000E03u},
        {"rústica pedida", ListaRustica, false, {}, 0xD0000E0Cu},
        {"simple pedida", ListaSimple, false, {}, 0xD0000E00u},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaPrueba c;
        GuionAvisos g;
        const std::string ruta = c / "nueva.lag";
        // Expected dialogs are queued in order. Agotado later checks that every one was used.
        g->EsperaGuardar(ruta).EsperaMensaje("El archivo " + ruta + " no existe.\n¿Desea crearlo?", vbYes);
        if (!caso.respuestas.empty())
            g->EsperaMensaje("Archivo nuevo. ¿ Que uso se va a hacer de él ?\n\nSi: Sólo listas de Archivos Gráficos "
                             "Selvatro (.slv)\nNo: Listas de archivos para exportar a formato FICC",
                             caso.respuestas[0]);
        if (caso.respuestas.size() > 1)
            g->EsperaMensaje("¿ Que tipo de formato FICC ?\n\nSi: Rústica.\nNo: Urbana.", caso.respuestas[1]);
        ListaLAG l = Lista(false, caso.solicitado, caso.anular);
        std::string mostrado;
        // The callback receives the path being shown.
        ASSERT_TRUE(l.Inicio([&](const std::string& r) { mostrado = r; }));
        EXPECT_TRUE(g->Agotado());
        EXPECT_EQ(mostrado, ruta);
        // Written at once: the empty list of 64 slots.
        EXPECT_EQ(std::filesystem::file_size(ruta), 10272u);
        char esperada[96];
        // The signature is printed as eight hexadecimal digits to match the dump's header line.
        std::snprintf(esperada, sizeof esperada, "cabecera\t1\t0x%08X\t-1\t62\t0\t63\t160\t10240\t10272", caso.firma);
        EXPECT_EQ(Cabecera(ruta), esperada);
        EXPECT_EQ(l.Lista.TipoLista, static_cast<std::int32_t>(caso.firma & 0xFF));
        EXPECT_FALSE(l.Lista.Modificado);
    }
}

// An urban list is requested but the file is rural, so the mismatch is shown, then error 4954
// offers another file. With No, Inicio fails, ArchivoLAG is empty, the list stays empty, and the
// callback gets the path and then "" to clear it.
TEST(ListaLAG, ElTipoPedidoSeCompruebaYSeOfreceOtroArchivo) {
    CarpetaPrueba c;
    const std::string rustica = c / "rustica.lag";
    GuardaLista(rustica, ListaRustica, {"/d/a.slv"});
    {
        GuionAvisos g;
        g->EsperaGuardar(rustica)
            .EsperaMensaje("El tipo de lista de Archivos Gráficos Selvatro (.slv) de\n" + rustica +
                           "\nno se corresponde con el solicitado: \nlista de archivos .slv para FICC-Urbana")
            .EsperaMensaje("Error 4954 El archivo no es de lista de archivos .slv para FICC-Urbana "
                           "(frmArchivos.Inicio)\n\n¿ Desea intentarlo con otro archivo ?",
                           vbNo);
        ListaLAG l = Lista(false, ListaUrbana);
        std::vector<std::string> mostrados;
        EXPECT_FALSE(l.Inicio([&](const std::string& r) { mostrados.push_back(r); }));
        EXPECT_EQ(l.ArchivoLAG, "");
        EXPECT_EQ(l.Lista.UltimoRegistro, -1);
        EXPECT_EQ(mostrados, (std::vector<std::string>{rustica, ""}));
    }
    // A plain list (or none asked for) takes a list of any type.
    for (std::int32_t pedido : {ListaSimple, TipoSinSolicitar}) {
        GuionAvisos g;
        g->EsperaGuardar(rustica);
        ListaLAG l = Lista(false, pedido);
        // Inicio is called with an empty std::function and still succeeds.
        EXPECT_TRUE(l.Inicio({}));
        EXPECT_EQ(l.Lista.TipoLista, ListaRustica);
        EXPECT_EQ(l.Lista.NumeroUsados(), 1);
    }
}

// Every failure shows its error and offers another file. With Yes the same kind of dialog comes
// again and the good urban list opens, both in read-only mode and in normal mode.
TEST(ListaLAG, FallosDeAperturaPreguntanPorOtroArchivo) {
    CarpetaPrueba c;
    const std::string ajena = c / "ajena.lag";
    std::ofstream(ajena) << "no es una lista de archivos, sino un texto cualquiera";
    const std::string vacia = c / "vacia.lag";
    GuardaLista(vacia, ListaSimple, {});
    // The dialog gives back neither a missing file in read-only mode nor a
    // folder: the file chosen is gone, or a folder takes the free name, once
    // the dialog has answered.
    const std::string falta = c / "falta.lag";
    const std::string carpeta = c / "carpeta.lag";
    const std::string buena = c / "buena.lag";
    GuardaLista(buena, ListaUrbana, {"/d/a.slv"});
    // antes queues the messages that come before the error. trasElDialogo runs once the dialog has
    // answered, making the chosen path missing or a folder.
    struct Caso {
        const char* nombre;
        bool soloConsulta;
        std::string ruta;
        std::function<void(AvisosGuion&)> antes;
        std::string error;
        std::function<void()> trasElDialogo;
    } casos[] = {
        {"ajena", false, ajena, {},
         "Error 4951 " + ajena + " No es Lista de Archivos Gráficos Selvatro (.slv) (frmArchivos.Inicio)", {}},
        {"falta en consulta", true, falta, {},
         "Error 4953 SoloConsulta y no se pudo encontrar el archivo especificado (frmArchivos.Inicio)",
         [&] { std::filesystem::remove(falta); }},
        {"vacía en consulta", true, vacia,
         [](AvisosGuion& g) { g.EsperaMensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados."); },
         "Error 4952 SoloConsulta y el archivo especificado está vacío (frmArchivos.Inicio)", {}},
        // A folder where the new list should go: its creation fails.
        {"carpeta", false, carpeta,
         [](AvisosGuion& g) { g.EsperaMensaje("no existe.\n¿Desea crearlo?", vbYes).EsperaMensaje("Si: Sólo", vbYes); },
         "Error 75 Error de acceso a la ruta o el archivo: " + carpeta +
             " (frmArchivos.GuardarLAG) (frmArchivos.Inicio)",
         [&] { std::filesystem::create_directory(carpeta); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        GuionAvisos g;
        // Created again on every pass, because the case's trasElDialogo deletes it after the
        // dialog.
        if (caso.ruta == falta) std::ofstream(falta) << "x";
        if (caso.soloConsulta)
            g->EsperaAbrir(caso.ruta);
        else
            g->EsperaGuardar(caso.ruta);
        // Despues attaches the action to the dialog queued just before it.
        if (caso.trasElDialogo) g->Despues(caso.trasElDialogo);
        if (caso.antes) caso.antes(*g);
        // Yes: the dialog again, where another list opens.
        g->EsperaMensaje(caso.error + "\n\n¿ Desea intentarlo con otro archivo ?", vbYes);
        // Read-only mode picks with the open dialog and then shows the read-only notice. Normal
        // mode picks with the save dialog.
        if (caso.soloConsulta)
            g->EsperaAbrir(buena).EsperaMensaje("Modo SOLO CONSULTA");
        else
            g->EsperaGuardar(buena);
        ListaLAG l = Lista(caso.soloConsulta);
        EXPECT_TRUE(l.Inicio({}));
        EXPECT_TRUE(g->Agotado());
        EXPECT_EQ(l.ArchivoLAG, buena);
        EXPECT_EQ(l.Lista.TipoLista, ListaUrbana);
    }
    // The folder made after the dialog is left in place: a failed creation never removes it.
    EXPECT_TRUE(std::filesystem::is_directory(carpeta));
}

// A file marked read-only turns the window into SoloConsulta mode with a notice. Later changes set
// Modificado, but GuardaAlCerrar returns true without writing, so the file size stays the same.
TEST(ListaLAG, SoloConsultaYSoloLecturaNoEscribenNada) {
    CarpetaPrueba c;
    const std::string ruta = c / "ro.lag";
    GuardaLista(ruta, ListaSimple, {"/d/a.slv"});
    const auto antes = std::filesystem::file_size(ruta);
    sistema().FijaSoloLectura(ruta, true);
    GuionAvisos g;
    g->EsperaGuardar(ruta).EsperaMensaje("El archivo " + ruta +
                                         " tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.\nLos "
                                         "cambios NO serán guardados.");
    ListaLAG l = Lista(false);
    ASSERT_TRUE(l.Inicio({}));
    EXPECT_TRUE(l.SoloConsulta);
    Añade(l.Lista, "/d/b.slv");
    l.Lista.Modificado = true;
    // Closing says nothing and writes nothing.
    EXPECT_TRUE(l.GuardaAlCerrar());
    EXPECT_EQ(std::filesystem::file_size(ruta), antes);
    // The attribute is cleared again before the folder is cleaned up.
    sistema().FijaSoloLectura(ruta, false);
}

// The save fails. Retry opens the save dialog, and a No to overwriting an existing file opens it
// again, while Yes switches ArchivoLAG to that file. The first close returns false and writes
// nothing, so otra still names /d/vieja.slv and Modificado stays true. The next close writes
// there.
TEST(ListaLAG, UnGuardadoFallidoOfreceOtraListaSinPisarLaExistente) {
    CarpetaPrueba c;
    std::ofstream(c / "archivo") << "x";
    const std::string otra = c / "otra.lag";
    GuardaLista(otra, ListaSimple, {"/d/vieja.slv"});
    ListaLAG l = Lista(false);
    // A path through a regular file: the write fails.
    l.ArchivoLAG = c / "archivo/lista.lag";
    l.Lista = ListaNueva();
    Añade(l.Lista, "/d/nueva.slv");
    l.Lista.Modificado = true;
    GuionAvisos g;
    g->EsperaMensaje("Error: 75, Error de acceso a la ruta o el archivo: " + l.ArchivoLAG +
                         " (frmArchivos.GuardarLAG)\nNo se pudo almacenar " + l.ArchivoLAG,
                     vbRetry)
        .EsperaGuardar(otra)
        .EsperaMensaje("El archivo " + otra + " ya existe.\n¿Desea reescribirlo?", vbNo)
        .EsperaGuardar(otra)
        .EsperaMensaje("¿Desea reescribirlo?", vbYes);
    EXPECT_FALSE(l.GuardaAlCerrar());
    EXPECT_EQ(l.ArchivoLAG, otra);
    EXPECT_TRUE(l.Lista.Modificado);
    // The last tab-separated field of the first slot line is the stored file name.
    EXPECT_EQ(VuelcaLAG(otra).at(1).substr(VuelcaLAG(otra).at(1).rfind('\t') + 1), "/d/vieja.slv");
    // The next close writes there.
    EXPECT_TRUE(l.GuardaAlCerrar());
    EXPECT_EQ(VuelcaLAG(otra).at(1).substr(VuelcaLAG(otra).at(1).rfind('\t') + 1), "/d/nueva.slv");
    EXPECT_TRUE(g->Agotado());
    // Cancel closes without saving.
    l.ArchivoLAG = c / "archivo/lista.lag";
    l.Lista.Modificado = true;
    g->EsperaMensaje("No se pudo almacenar", vbCancel);
    EXPECT_TRUE(l.GuardaAlCerrar());
}

TEST(ListaLAG, NumerosRurales) {
    struct Caso {
        const char* texto;
        bool numerico;
        std::int32_t valor;
    } casos[] = {
        {"12", true, 12},          {"12.5", true, 12},         {"13.5", true, 14},
        {"-2.5", true, -2},        {" 7 ", true, 7},           {"1,5", true, 2},
        {"", false, 0},            {"abc", false, 0},          {"12a", false, 0},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},  {"-2147483649", false, 0},  {"1e10", false, 0},
        {"99999999999999999999", false, 0}, {"1e400", false, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        std::int32_t v = 0;
        EXPECT_EQ(NumeroLista(caso.texto, v), caso.numerico);
        // The value is compared only when the text was accepted.
        if (caso.numerico) { EXPECT_EQ(v, caso.valor); }
    }
}

// The check returns the message and the field in error, or "" and Ninguno. An urban sheet code
// needs 7 or 10 Windows-1252 characters: "123456789Ñ" counts 10, but "123456Ω" fails because Ω has
// no code. A repeated file name is refused unless excluido is that entry's own slot, and a change
// of case makes a different name. Each rural field must be numeric, and 4294967296 lies outside
// int32.
TEST(ListaLAG, ComprobacionesDeUnaEntrada) {
    ListaArchivos urbana = ListaNueva(ListaUrbana);
    Añade(urbana, "/d/a.slv", "ABC1234");
    ListaArchivos rustica = ListaNueva(ListaRustica);
    Añade(rustica, "/d/a.slv");
    const std::string plano = "El campo Plano debe tener 7 (FICC MUC) ó\n7 ó 10 (FICC Clásico) caracteres. Repita.";
    struct Caso {
        const char* nombre;
        const ListaArchivos& lista;
        EntradaLista e;
        std::int32_t excluido;
        std::string mensaje;
        CampoLista campo;
    } casos[] = {
        {"sin archivo", urbana, {"  ", "1234567", "", "", ""}, -1, "Debe dar valor al campo: Archivo .slv",
         CampoLista::Archivo},
        {"plano de 8", urbana, {"/d/b.slv", "12345678", "", "", ""}, -1, plano, CampoLista::Plano},
        {"plano vacío", urbana, {"/d/b.slv", "", "", "", ""}, -1, plano, CampoLista::Plano},
        {"plano de 7", urbana, {"/d/b.slv", "1234567", "", "", ""}, -1, "", CampoLista::Ninguno},
        {"plano de 10", urbana, {"/d/b.slv", "123456789Ñ", "", "", ""}, -1, "", CampoLista::Ninguno},
        {"plano fuera de la página", urbana, {"/d/b.slv", "123456Ω", "", "", ""}, -1, plano, CampoLista::Plano},
        {"repetido", urbana, {"/d/a.slv", "1234567", "", "", ""}, -1,
         "El Archivo Gráfico /d/a.slv ya existe.\nDebe cambiarlo.", CampoLista::Archivo},
        {"el mismo al modificar", urbana, {"/d/a.slv", "1234567", "", "", ""}, 0, "", CampoLista::Ninguno},
        {"mayúsculas distintas", urbana, {"/D/A.slv", "1234567", "", "", ""}, -1, "", CampoLista::Ninguno},
        {"polígono vacío", rustica, {"/d/b.slv", "", "", "1", "2"}, -1,
         "El campo Polígono no es numérico. Repita.", CampoLista::Poligono},
        {"zona", rustica, {"/d/b.slv", "", "1", "x", "2"}, -1,
         "El campo Zona Concentración no es numérico. Repita.", CampoLista::ZonaCon},
        {"entidad de 33 bits", rustica, {"/d/b.slv", "", "1", "2", "4294967296"}, -1,
         "El campo Ent.Menor(Mun.Ag.) no es numérico. Repita.", CampoLista::EntMenor},
        {"rural bueno", rustica, {"/d/b.slv", "", "1", "2", "3"}, -1, "", CampoLista::Ninguno},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const FalloLista f = CompruebaEntradaLista(caso.lista, caso.e, caso.excluido);
        EXPECT_EQ(f.mensaje, caso.mensaje);
        EXPECT_EQ(f.campo, caso.campo);
    }
}

// Returns the question to ask, or "" when the key is not repeated. The code left in a deleted slot
// is ignored, and the entry's own slot is excluded. Rural lists compare only the polygon, after
// rounding, so 12.4 matches polygon 12.
TEST(ListaLAG, ClavesRepetidasSoloPreguntan) {
    ListaArchivos urbana = ListaNueva(ListaUrbana);
    Añade(urbana, "/d/a.slv", "AAAAAAA");
    Añade(urbana, "/d/b.slv", "BBBBBBB");
    urbana.Registros[0].FijaArchivo("");  // deleted: its code stays in the slot
    ListaArchivos rustica = ListaNueva(ListaRustica);
    Añade(rustica, "/d/a.slv");
    rustica.Registros[0].Poligono = 12;
    rustica.Registros[0].ZonaConcentracion = 7;
    struct Caso {
        const char* nombre;
        const ListaArchivos& lista;
        EntradaLista e;
        std::int32_t excluido;
        std::string pregunta;
    } casos[] = {
        {"código de un borrado", urbana, {"/d/c.slv", "AAAAAAA", "", "", ""}, -1, ""},
        {"código presente", urbana, {"/d/c.slv", "BBBBBBB", "", "", ""}, -1,
         "El Plano BBBBBBB ya existe.\n¿ Desea cambiarlo ?"},
        {"su propio código", urbana, {"/d/b.slv", "BBBBBBB", "", "", ""}, 1, ""},
        {"polígono", rustica, {"/d/c.slv", "", "12.4", "0", "0"}, -1, "El Polígono 12 ya existe.\n¿ Desea cambiarlo ?"},
        {"sólo el polígono cuenta", rustica, {"/d/c.slv", "", "13", "7", "0"}, -1, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(PreguntaClaveRepetida(caso.lista, caso.e, caso.excluido), caso.pregunta);
    }
    // Storing: the numbers rounded halves to even, the sheet code as given.
    GuardaEntradaLista(rustica, 0, {"/d/z.slv", "", "12.5", "13.5", "-0.5"});
    EXPECT_EQ(rustica.Registros[0].Poligono, 12);
    EXPECT_EQ(rustica.Registros[0].ZonaConcentracion, 14);
    EXPECT_EQ(rustica.Registros[0].EntidadMenor, 0);
    EXPECT_EQ(rustica.Registros[0].NombreArchivo(), "/d/z.slv");
    EXPECT_TRUE(rustica.Modificado);
}

// Gives "" when the name fits, or else the notice followed by the path. 1 + 123 + 4 = 128 bytes
// fits and 129 does not. The 61 "a" plus 62 "ñ" come to 128 bytes in the slot. "Ω" has no code,
// while "€" and "ñ" have one byte each.
TEST(ListaLAG, NombresQueNoCabenEnLaLista) {
    const std::string aviso = "El nombre del archivo no cabe en la lista (128 caracteres Windows-1252):\n";
    std::string eñes;
    for (int i = 0; i < 62; ++i) eñes += "ñ";
    struct Caso {
        std::string ruta;
        bool cabe;
    } casos[] = {
        {"/" + std::string(123, 'a') + ".slv", true},
        {"/" + std::string(124, 'a') + ".slv", false},
        // "ñ" is one byte in Windows-1252 and two in UTF-8: 128 bytes in the slot.
        {"/" + std::string(61, 'a') + eñes + ".slv", true},
        {"/" + std::string(62, 'a') + eñes + ".slv", false},
        {"/d/Ω.slv", false},
        {"/d/€ñ.slv", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ruta);
        EXPECT_EQ(NombreNoCabe(caso.ruta), caso.cabe ? "" : aviso + caso.ruta);
    }
}

// The dialog starts in the folder stored in the settings. A missing file, a bare ".slv" and a
// wrong extension each give a message, and Retry opens the dialog again. The dot in "sub.v2" does
// not matter, because only the file name's extension is checked. The chosen path comes back,
// carpeta becomes its folder and cancelado becomes false.
TEST(ListaLAG, EleccionDelArchivoGrafico) {
    CarpetaPrueba c;
    std::filesystem::create_directories(c / "graf/sub.v2");
    std::ofstream(c / "graf/sub.v2/a.slv") << "x";
    std::ofstream(c / "graf/b.txt") << "x";
    std::ofstream(c / "graf/.slv") << "x";
    std::ofstream(c / "graf/nada.slv") << "x";
    // The settings entry ends with a slash and is deleted at the end of the test.
    ajustes().Guarda("Selvatro", "Instal", "DatGraf", c / "graf/");
    GuionAvisos g;
    g->EsperaAbrir(c / "graf/nada.slv")
        .Despues([&] { std::filesystem::remove(c / "graf/nada.slv"); })  // gone once chosen
        .EsperaMensaje(c / "graf/nada.slv" + "  NO Existe.\nDebe seleccionar un Archivo Gráfico existente.", vbRetry)
        .EsperaAbrir(c / "graf/.slv")
        .EsperaMensaje("Nombre de archivo no válido", vbRetry)
        .EsperaAbrir(c / "graf/b.txt")
        .EsperaMensaje("Extensión del nombre de archivo no válida", vbRetry)
        .EsperaAbrir(c / "graf/sub.v2/a.slv");
    std::string carpeta;
    bool cancelado = true;
    EXPECT_EQ(SeleccionarArchivoGrafico("Selvatro (c)", Titulo, carpeta, cancelado), c / "graf/sub.v2/a.slv");
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(carpeta, c / "graf/sub.v2");
    // The first dialog title is recorded with its kind, and the message title begins with Titulo.
    EXPECT_EQ(g->mostrados.at(0), "SELECCIONAR Archivo Gráfico Selvatro|<abrir>");
    EXPECT_EQ(g->mostrados.at(1).substr(0, std::string(Titulo).size()), Titulo);
    EXPECT_EQ(g->ultimoAbrir.extensionDefecto, "slv");
    // Then the folder of the last file; a cancelled dialog gives up.
    g->EsperaAbrir("");
    EXPECT_EQ(SeleccionarArchivoGrafico("Selvatro (c)", Titulo, carpeta, cancelado), "");
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(g->ultimoAbrir.carpetaInicial, c / "graf/sub.v2");
    EXPECT_EQ(g->ultimoAbrir.filtro, "Archivos Gráficos Selvatro (*.slv)|*.slv");
    // Cancel on an error message also gives up, with the same result as a cancelled dialog.
    g->EsperaAbrir(c / "graf/b.txt").EsperaMensaje("Extensión", vbCancel);
    EXPECT_EQ(SeleccionarArchivoGrafico("Selvatro (c)", Titulo, carpeta, cancelado), "");
    EXPECT_TRUE(cancelado);
    ajustes().Borra("Selvatro", "Instal", "DatGraf");
}
