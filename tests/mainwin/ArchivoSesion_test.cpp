// The graphic file's life cycle on a session, without a window: the checks
// and questions of opening, the save with its retry in another place, the
// recent files, the document's side of a close and the exit question. (The
// graphic window made and closed is in frmVondMain_archivo_test.)
#include "mainwin/ArchivoSesion.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace fs = std::filesystem;

namespace {

// Where a write must fail whoever runs the test: a path through a regular
// file, or a folder standing where the file should be.
struct DestinoRoto {
    const char* caso;
    std::string (*prepara)(const std::string& carpeta);
};
const DestinoRoto destinosRotos[] = {
    {"a través de un archivo",
     [](const std::string& c) {
         std::ofstream(c + "/fichero") << "x";
         return c + "/fichero/doc.slv";
     }},
    {"carpeta en su lugar",
     [](const std::string& c) {
         fs::create_directory(c + "/doc.slv");
         return c + "/doc.slv";
     }},
};

// A session holding documents of its own (the builder's stays untouched).
struct SesionPropia : SesionPrueba {
    SesionPropia() : SesionPrueba(false) { s.Gm = std::make_unique<clMath>(); }
    ~SesionPropia() { LiberaDocumentos(s); }
};

}  // namespace

TEST(ArchivoSesion, GuardadoFallidoSinOtroLugarQuedaModificado) {
    for (const DestinoRoto& d : destinosRotos) {
        SesionPrueba p;
        p.doc.Codigo("LI", 201);
        const std::string ruta = d.prepara(p.doc.carpeta.Ruta());
        p.s.Dat->FijaNombreArchivo(ruta);
        p.marco.mensaje = "  Listo";
        p.avisos->EsperaMensaje("No se pudo guardar " + ruta + ".\r\n\r\n¿Desea intentarlo en otro lugar?", vbNo);
        EXPECT_FALSE(GuardarArchivoGrafico(p.s, p.marco, true)) << d.caso;
        EXPECT_TRUE(p.s.Dat->Modificado()) << d.caso;
        EXPECT_EQ(p.s.Dat->NombreArchivo(), ruta) << d.caso;
        // The frame blocked for the write and given back; the status text restored.
        EXPECT_EQ(p.marco.llamadas,
                  (std::vector<std::string>{"EBarMensaje:Guardando...", "EBarMensaje:Guardando...", "BloqueaMarco:1",
                                            "BloqueaMarco:0", "EBarMensaje:  Listo", "EBarMensaje:  Listo"}))
            << d.caso;
        EXPECT_EQ(p.marco.esperas, 0) << d.caso;
        EXPECT_TRUE(p.avisos->Agotado()) << d.caso;
    }
}

TEST(ArchivoSesion, GuardadoFallidoEnOtroLugarActualizaRecientes) {
    for (const DestinoRoto& d : destinosRotos) {
        SesionPrueba p;
        p.doc.Codigo("LI", 201);
        const std::string roto = d.prepara(p.doc.carpeta.Ruta());
        p.s.Dat->FijaNombreArchivo(roto);
        p.s.Recientes = {roto, "", ""};
        const std::string nuevo = p.doc.carpeta.Ruta() + "/otro.slv";
        p.avisos->EsperaMensaje("¿Desea intentarlo en otro lugar?", vbYes).EsperaGuardar(nuevo);
        EXPECT_TRUE(GuardarArchivoGrafico(p.s, p.marco, true)) << d.caso;
        EXPECT_EQ(p.s.Dat->NombreArchivo(), nuevo) << d.caso;
        EXPECT_FALSE(p.s.Dat->Modificado()) << d.caso;
        EXPECT_TRUE(fs::is_regular_file(nuevo)) << d.caso;
        EXPECT_EQ(p.s.Recientes, (std::array<std::string, 3>{nuevo, roto, ""})) << d.caso;
        EXPECT_TRUE(p.marco.Llamo("MuestraRecientes")) << d.caso;
        EXPECT_TRUE(p.avisos->Agotado()) << d.caso;
        // Whatever stood in the failed file's place is left as it was.
        EXPECT_EQ(fs::is_directory(roto), &d == &destinosRotos[1]) << d.caso;
    }
    // Without a document there is nothing to save.
    SesionPrueba sin(false);
    EXPECT_TRUE(GuardarArchivoGrafico(sin.s, sin.marco, true));
    EXPECT_TRUE(sin.marco.llamadas.empty());
}

TEST(ArchivoSesion, AbrirCompruebaAntesDeCerrar) {
    SesionPrueba p;
    p.doc.Codigo("LI", 201);
    p.s.Dat->GuardaSiModificado(false, false);
    const std::string bueno = p.doc.CopiaArchivo("bueno.slv");
    const std::string malo = p.doc.carpeta.Ruta() + "/malo.slv";
    std::ofstream(malo) << "no es un archivo gráfico";
    struct Caso {
        std::string ruta;
        bool cerrar;          // what the frame's close answers
        const char* mensaje;  // "" none
        bool cierra, abre;
    };
    const Caso casos[] = {
        // A bad file: its reason, and the open file stays open.
        {malo, true, "malo.slv", false, false},
        {p.doc.carpeta.Ruta() + "/no_existe.slv", true, "no_existe.slv", false, false},
        // The close stopped by the user: nothing opened.
        {bueno, false, "", true, false},
        {bueno, true, "", true, true},
    };
    for (const Caso& c : casos) {
        p.marco.llamadas.clear();
        p.marco.cerrar = c.cerrar;
        if (*c.mensaje) p.avisos->EsperaMensaje(c.mensaje);
        AbrirArchivoGrafico(p.s, p.marco, c.ruta, false);
        EXPECT_EQ(p.marco.Llamo("CerrarArchivoGrafico"), c.cierra) << c.ruta;
        EXPECT_EQ(p.marco.Llamo("AbrirArchivo:" + c.ruta + ":0"), c.abre) << c.ruta;
        EXPECT_TRUE(p.avisos->Agotado()) << c.ruta;
    }
    EXPECT_FALSE(p.s.ModoSoloConsulta);
}

TEST(ArchivoSesion, AbrirComoSoloLectura) {
    SesionPrueba p;
    p.s.Dat->GuardaSiModificado(false, false);
    const std::string copia = p.doc.CopiaArchivo("copia.slv");
    p.s.Rutas.PathDatGraf = p.doc.carpeta.Ruta() + "/";
    // Ticked in the dialog: said once, and the file opened read-only.
    p.avisos->EsperaAbrir(copia, true).EsperaMensaje("Activó la opción: Abrir como sólo lectura.");
    DatINI abierto;
    p.marco.alAbrir = [&](DatINI& d) { abierto = d; };
    AbrirArchivoGrafico(p.s, p.marco, "", false);
    EXPECT_TRUE(p.s.ModoSoloConsulta);
    EXPECT_TRUE(p.marco.Llamo("AbrirArchivo:" + copia + ":0"));
    EXPECT_EQ(abierto.SoloConsulta, -1);
    // The dialog cancelled: nothing closed.
    p.marco.llamadas.clear();
    p.avisos->EsperaAbrir("");
    AbrirArchivoGrafico(p.s, p.marco, "", false);
    EXPECT_FALSE(p.marco.Llamo("CerrarArchivoGrafico"));
    EXPECT_TRUE(p.avisos->Agotado());
    // A read-only file, and one in use by another program: read-only when
    // accepted, left alone when cancelled.
    SesionPrueba q;
    q.s.Dat->GuardaSiModificado(false, false);
    const std::string soloLectura = q.doc.CopiaArchivo("bloqueado.slv");
    sistema().FijaSoloLectura(soloLectura, true);
    const std::string enUso = q.doc.CopiaArchivo("en_uso.slv");
    const auto otro = archivos().Bloquea(enUso);
    ASSERT_TRUE(otro);
    for (const std::string& bloqueado : {soloLectura, enUso}) {
        for (const int respuesta : {vbCancel, vbOK}) {
            q.s.ModoSoloConsulta = false;
            q.marco.llamadas.clear();
            q.avisos->EsperaMensaje(bloqueado + " es un archivo de sólo lectura o", respuesta);
            AbrirArchivoGrafico(q.s, q.marco, bloqueado, false);
            EXPECT_EQ(q.marco.Llamo("AbrirArchivo:" + bloqueado + ":0"), respuesta == vbOK) << bloqueado;
            EXPECT_EQ(q.s.ModoSoloConsulta, respuesta == vbOK) << bloqueado;
            EXPECT_TRUE(q.avisos->Agotado()) << bloqueado;
        }
    }
}

TEST(ArchivoSesion, DocumentoIniciadoVaPrimeroEnRecientes) {
    SesionPrueba origen;
    origen.s.Dat->GuardaSiModificado(false, false);
    const std::string copia = origen.doc.CopiaArchivo("reciente.slv");
    SesionPropia p;
    p.s.Dat = std::make_unique<clDat>();
    p.s.Recientes = {"/datos/a.slv", copia, "/datos/b.slv"};
    p.s.ModoSoloConsulta = true;
    p.s.CodigoActual = "VIEJO";
    DatINI d;
    std::int16_t estado = 0;
    clDat().LeeCabeceraArchivo(copia, p.s.TextoFamilia, d, estado);
    ASSERT_EQ(estado, 2);
    d.SoloConsulta = 0;
    IniciaDocumento(p.s, d, false);
    EXPECT_TRUE(p.s.HayArchivo());
    EXPECT_FALSE(p.s.ModoSoloConsulta);
    EXPECT_TRUE(p.s.CodigoActual.empty());
    EXPECT_TRUE(p.s.EstiloMUC == 22 || p.s.EstiloMUC == 33 || p.s.EstiloMUC == 44 || p.s.EstiloMUC == 55 ||
                p.s.EstiloMUC == 66);
    DocumentoAbierto(p.s, p.marco);
    EXPECT_EQ(p.s.Recientes, (std::array<std::string, 3>{copia, "/datos/a.slv", "/datos/b.slv"}));
    EXPECT_TRUE(p.marco.Llamo("MuestraRecientes"));
}

TEST(ArchivoSesion, CerrarPreguntaSiNoSePudoGuardar) {
    struct Caso {
        int respuesta;  // to "¿Desea cerrar sin guardar los cambios?"
        bool cierra;
    };
    for (const Caso c : {Caso{vbNo, false}, Caso{vbYes, true}}) {
        SesionPrueba p;
        p.doc.Codigo("LI", 201);
        const std::string roto = destinosRotos[0].prepara(p.doc.carpeta.Ruta());
        p.s.Dat->FijaNombreArchivo(roto);
        p.avisos->EsperaMensaje("¿Desea intentarlo en otro lugar?", vbNo)
            .EsperaMensaje("¿Desea cerrar sin guardar los cambios?", c.respuesta);
        EXPECT_EQ(GuardaAlCerrar(p.s, p.marco), c.cierra);
        // Nothing is lost either way before the frame lets the document go.
        EXPECT_TRUE(p.s.Dat->Modificado());
        EXPECT_TRUE(p.avisos->Agotado());
    }
    // A document that saves closes without a question, its changes written.
    SesionPrueba p;
    p.doc.Codigo("LI", 201);
    EXPECT_TRUE(GuardaAlCerrar(p.s, p.marco));
    EXPECT_FALSE(p.s.Dat->Modificado());
    EXPECT_TRUE(p.avisos->Agotado());
    SesionPrueba sin(false);
    EXPECT_TRUE(GuardaAlCerrar(sin.s, sin.marco));
}

TEST(ArchivoSesion, VueltaSinArchivoTrasUnError) {
    SesionPropia p;
    p.s.Dat = std::make_unique<clDat>();
    p.s.DatRef = std::make_shared<clDat>();
    p.s.DatCaratula = std::make_shared<clDat>();
    p.avisos->EsperaMensaje("disco lleno");
    VuelveSinArchivo(p.s, p.marco, std::runtime_error("disco lleno"));
    ASSERT_TRUE(p.s.Dat);
    EXPECT_FALSE(p.s.HayArchivo());
    EXPECT_FALSE(p.s.DatRef);
    EXPECT_FALSE(p.s.DatCaratula);
    EXPECT_TRUE(p.marco.Llamo("CerrarArchivoGrafico"));
    EXPECT_TRUE(p.avisos->Agotado());
}

TEST(ArchivoSesion, PreguntaAlSalir) {
    struct Caso {
        bool arrancando, cerrando;
        int respuesta;  // 0: no question
        bool sale;
        int pitidos;
    };
    const Caso casos[] = {
        {true, false, 0, false, 0},
        {false, true, 0, false, 1},
        {false, false, vbNo, false, 0},
        {false, false, vbYes, true, 0},
    };
    for (const Caso& c : casos) {
        SesionPrueba p;
        p.s.Arrancando = c.arrancando;
        p.s.Cerrando = c.cerrando;
        if (c.respuesta) p.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", c.respuesta);
        EXPECT_EQ(PreguntaSalir(p.s, p.marco), c.sale);
        EXPECT_EQ(p.Pitidos(), c.pitidos);
        EXPECT_TRUE(p.avisos->Agotado());
    }
}

TEST(ArchivoSesion, InformacionGeneralEnLaVentanaDeTexto) {
    SesionPrueba p;
    MostrarInfoGeneral(p.s, p.marco);
    EXPECT_EQ(p.marco.texto, p.s.Dat->Info());
    EXPECT_TRUE(p.marco.Llamo("TextInicio"));
    SesionPrueba sin(false);
    MostrarInfoGeneral(sin.s, sin.marco);
    EXPECT_EQ(sin.Pitidos(), 1);
    EXPECT_TRUE(sin.marco.texto.empty());
}
