// The centroid exports on a session: their read-only refusals, the open
// document saved and exported with the orthophotos the frame's window lists,
// the source asked for when none is open, and the frame's hourglass and
// status text given back. (The orthophoto window itself and the attribute
// report's file are in VentanaPrincipal_Centroides_test.)
#include "mainwin/ordenes/ComandosCSP.h"

#include <filesystem>
#include <fstream>

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

const char* const Centroides = "mnuArchivoExportarCentroidesCSP";
const char* const Herencia = "mnuArchivoExportarCentsHerenciaCSP";

// A session on a file of the program's own, as the export takes a source.
struct ExportaCSP : SesionPrueba {
    explicit ExportaCSP(bool conArchivo = true)
        : SesionPrueba(DocumentoPrueba::DelPrograma{"plano.slv"}) {
        RegistraComandosCSP(t, s, marco);
        s.Gm = std::make_unique<clMath>();  // the frame's, made at start-up
        s.Rutas.PathDatGraf = doc.carpeta.Ruta() + "/";
        if (!conArchivo) {
            (void)s.Dat.release();
            return;
        }
        // A centroid of the block "MZ", to be saved.
        doc.Codigo(CodigoPrueba("MZ", 303, 1150, EnPantalla));
        cldGElto c;
        c.Codigo("MZ");
        c.Tipo(303);
        c.Centroide(1150);
        c.X0 = 300100;
        c.Y0 = 4000100;
        c.Rotulo("M");
        c.Manzana(7);
        doc.Alta(c);
        s.Dat->MarcaModificado();
    }
};

}  // namespace

TEST(ComandosCSP, ElDocumentoGuardadoYExportadoConSusOrtofotos) {
    ExportaCSP p;
    RegOrtofoto o;
    o.FijaEsquinas({300000, 4000200, 300200, 4000200, 300200, 4000000, 300000, 4000000});
    o.Ortofoto = "ORTO0001        ";
    p.marco.ortos = {o};
    const std::string destino = p.doc.carpeta.Ruta() + "/c.csp";
    p.avisos->EsperaMensaje("atributo textual", vbYes)
        .EsperaMensaje("código de ortofoto", vbYes)
        .EsperaMensaje("No hay cálculo")
        .EsperaMensaje("transformados: 1");
    EXPECT_EQ(ExportarCSPActual(p.s, p.marco, destino), destino);
    EXPECT_TRUE(p.avisos->Agotado());
    EXPECT_FALSE(p.s.Dat->Modificado());  // saved before it was read
    const std::vector<std::string> inicio(p.marco.llamadas.begin(), p.marco.llamadas.begin() + 5);
    EXPECT_EQ(inicio, (std::vector<std::string>{"Anular", "Anular", "PonerModoVisualizacion:1",
                                                 "EBarMensaje:Exportar centroides de superficies (.csp)",
                                                 "GuardarArchivoGrafico:1"}));
    EXPECT_TRUE(p.marco.Llamo("ListaOrtofotos"));
    EXPECT_EQ(p.marco.llamadas.back(), "EBarMensajeDefecto");
    EXPECT_EQ(p.marco.esperas, 0);
    std::ifstream f(destino, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), {});
    ASSERT_EQ(bytes.size(), 2u * 256);
    EXPECT_EQ(bytes.substr(256 + 71, 10), "ORTO0001  ");
}

TEST(ComandosCSP, SinDocumentoSePideElOrigen) {
    ExportaCSP p(false);
    p.avisos->EsperaAbrir("");
    EXPECT_EQ(ExportarCSPActual(p.s, p.marco, ""), "");
    EXPECT_TRUE(p.avisos->Agotado());
    EXPECT_EQ(p.avisos->ultimoAbrir.titulo, "ABRIR Archivo Gráfico Selvatro");
    EXPECT_EQ(p.avisos->ultimoAbrir.carpetaInicial, p.doc.carpeta.Ruta());
    EXPECT_FALSE(p.marco.Llamo("GuardarArchivoGrafico:1"));
    EXPECT_EQ(p.marco.llamadas.back(), "EBarMensajeDefecto");
    EXPECT_EQ(p.marco.esperas, 0);
}

TEST(ComandosCSP, SoloConsulta) {
    // The plain export through the frame's gate, the one with inheritance
    // with its own message; neither starts.
    for (const char* entrada : {Centroides, Herencia}) {
        SCOPED_TRACE(entrada);
        ExportaCSP p;
        p.s.ModoSoloConsulta = true;
        p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
        p.t.Ejecuta(entrada);
        ASSERT_TRUE(p.avisos->Agotado());
        EXPECT_EQ(p.avisos->mostrados, std::vector<std::string>{"Quimbrel|Modo Sólo Consulta: Función no disponible."});
        EXPECT_EQ(p.avisos->botonesMostrados.back(), vbInformation);
        EXPECT_EQ(p.marco.Llamo("Puerta:64"), entrada == Centroides);
        EXPECT_FALSE(p.marco.Llamo("Anular"));
    }
}
