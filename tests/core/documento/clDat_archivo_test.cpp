// The graphic file: creating, reading, saving, the lock and the read-only
// mode, checked against files made by the independent fixture builder.
#include <filesystem>
#include <fstream>
#include <new>

#include "platform/Ajustes.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/AvisosGuion.h"

using namespace prueba_documento;
using A = AccesoDocumento;

TEST(ClDatArchivo, NuevoDocumentoEsElArchivoEsperado) {
    CarpetaPrueba c;
    const std::string ruta = c / "nuevo.slv";
    clDat doc;
    DatINI d = Nuevo(ruta);
    doc.Inicio(d, nullptr, "");

    EXPECT_EQ(Bytes(ruta), Bytes(DatosPrueba("documento/nuevo.slv")));
    EXPECT_EQ(std::filesystem::file_size(ruta), 28656u);
    EXPECT_TRUE(doc.Inicializado());
    EXPECT_FALSE(doc.SoloConsulta());
    EXPECT_FALSE(doc.Modificado());
    EXPECT_EQ(d.EstiloDatos, 11);
    EXPECT_EQ(d.SoloConsulta, 0);
    EXPECT_EQ(doc.EstiloInicial(), 11);
    EXPECT_TRUE(A::Bloqueado(doc));
    EXPECT_TRUE(EnUso(ruta));
    EXPECT_FALSE(SoloLectura(ruta)) << "the lock touches no permission bit";
    EXPECT_EQ(A::Rotulos(doc).Ultimo, 31);
    EXPECT_EQ(A::Numeros(doc).Ultimo, 127);
}

TEST(ClDatArchivo, NuevoConBitDeRanura1QuedaModificado) {
    CarpetaPrueba c;
    clDat doc;
    DatINI d = Apertura(c / "n.slv", false, 0);
    d.Banderas = 1;
    doc.Inicio(d, nullptr, "");
    EXPECT_TRUE(doc.Modificado());
}

TEST(ClDatArchivo, LeeUnElementoDeCadaTipo) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "elementos.slv");
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");

    EXPECT_EQ(A::Codigos(doc).Ultimo, 10);
    EXPECT_EQ(A::Codigos(doc).Datos[8].Nombre, "PARCELA");
    EXPECT_EQ(A::Codigos(doc).Datos[8].Estilo, 1140);
    EXPECT_EQ(A::Codigos(doc).Datos[0].Descripcion, "Código SIMBOLO");
    EXPECT_EQ(A::CodigosUsados(doc).Datos[5].Tipo, 203);
    const RegElemento& e = A::Elementos(doc).Datos[9];
    EXPECT_EQ(e.Largo1, 2500);
    EXPECT_EQ(e.Id, 10);
    EXPECT_EQ(A::Elementos(doc).Ultimo, 11);
    EXPECT_EQ(A::Puntos2D(doc).Datos[8].DY, 0.0f);
    EXPECT_EQ(A::Puntos3D(doc).Datos[1].Z, 75.5f);
    EXPECT_EQ(A::Rotulos(doc).Datos[32], "Rótulo");
    EXPECT_EQ(A::Nombres(doc).Datos[1], "PLANO1");
    EXPECT_EQ(A::Atributos(doc).Datos[0], "atributo");
    EXPECT_EQ(A::SuperCodigos(doc).Datos[0], "SUPER");
    EXPECT_EQ(A::Numeros(doc).Datos[1], -3.25);
    EXPECT_EQ(A::Niveles(doc).Datos[0].Superficie, 48.0);
    EXPECT_EQ(A::ListaSuperficies(doc).Datos[0], 10);
    EXPECT_EQ(A::Errores(doc).Datos[0].Y, 6.0);
    EXPECT_EQ(A::ContadorId(doc), 12);
    EXPECT_EQ(d.DespIDRefX, 12.5);
    EXPECT_EQ(d.DespIDRefY, -3.25);
    EXPECT_EQ(d.NombreMunicipio, "Sevilla");
    EXPECT_EQ(d.NombreDelegacion, "Sevilla Delegación");
    EXPECT_EQ(A::CodigoActual(doc), 0);
    EXPECT_EQ(A::EltoActual(doc), 0);
    // The extent is recounted on opening.
    EXPECT_EQ(A::Cabecera(doc).NumElementos, 11);
    EXPECT_EQ(doc.XMin(), 90.0);
}

TEST(ClDatArchivo, GuardarEscribeLoQueEsperaElConstructorIndependiente) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "elementos.slv");
    {
        clDat doc;
        DatINI d = Apertura(ruta);
        doc.Inicio(d, nullptr, "");
        doc.MarcaModificado();
        doc.GuardaSiModificado(true, false);
        EXPECT_FALSE(doc.Modificado());
        EXPECT_TRUE(EnUso(ruta));
        // Live elements lose their selection and marks, the dead one keeps them.
        EXPECT_EQ(A::Elementos(doc).Datos[0].Estado, 0);
        EXPECT_EQ(A::Elementos(doc).Datos[11].Estado, 3);
    }
    EXPECT_FALSE(EnUso(ruta));
    EXPECT_EQ(Bytes(ruta), Bytes(DatosPrueba("documento/elementos_guardado.slv")));
}

TEST(ClDatArchivo, ErroresDeLectura) {
    struct Caso {
        std::string archivo;   // fixture, "" for a missing file, "/" for a folder
        std::int32_t numero;
        std::string contiene;
    };
    const Caso casos[] = {
        {"", 51503, " No Existe (clDat.LeerArchivo) (clDat.Inicio)"},
        {"/", 51504, " No es Selvatro (clDat.LeerArchivo) (clDat.Inicio)"},
        {"danado_otra_firma.slv", 51504, " No es Selvatro (clDat.LeerArchivo) (clDat.Inicio)"},
        {"danado_truncado.slv", 51504, "sección 10 más larga que el archivo"},
        {"danado_solo_cabecera.slv", 51504, "directorio más largo que el archivo"},
        {"danado_directorio_enorme.slv", 51504, "directorio"},
        {"danado_texto_negativo.slv", 51504, "texto de longitud negativa en la sección 14"},
        // A text is blamed on its own section, with the real reason.
        {"danado_texto_largo.slv", 51504, "sección 14: el texto 63 es más largo que la sección"},
        {"danado_texto_en_otra.slv", 51504, "sección 14: el texto 14 queda fuera de la sección"},
        {"danado_ultimo_fuera.slv", 51504, "sección 11 con contadores incoherentes"},
        {"danado_superior_enorme.slv", 51504, "sección 11 más larga que el archivo"},
        {"danado_pocos_numeros.slv", 51504, "sección 17 con menos entradas"},
        {"danado_registro_erroneo.slv", 51504, "sección 11 con registros de 96 bytes"},
        {"danado_desconocida_larga.slv", 51504, "sección 77 más larga que el archivo"},
        {"danado_desconocida_negativa.slv", 51504, "sección 77 con tamaño negativo"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        CarpetaPrueba c;
        std::string ruta;
        if (caso.archivo.empty()) {
            ruta = c / "falta.slv";
        } else if (caso.archivo == "/") {
            ruta = c / "carpeta.slv";
            std::filesystem::create_directory(ruta);
        } else {
            ruta = Copia(c, caso.archivo);
        }
        clDat doc;
        DatINI d = Apertura(ruta, !caso.archivo.empty() ? false : true);
        const std::string texto = ErrorDe(caso.numero, [&] { doc.Inicio(d, nullptr, ""); });
        EXPECT_NE(texto.find(caso.contiene), std::string::npos) << texto;
        EXPECT_EQ(texto.rfind(" (clDat.LeerArchivo) (clDat.Inicio)"), texto.size() - 35) << texto;
        if (caso.numero == 51504 && caso.archivo != "/") {
            EXPECT_EQ(texto.rfind(ruta, 0), 0u) << texto;
        }
        EXPECT_FALSE(doc.Inicializado());
        if (!caso.archivo.empty() && caso.archivo != "/") {
            EXPECT_FALSE(EnUso(ruta));
            EXPECT_EQ(Bytes(ruta), Bytes(DatosPrueba("documento/" + caso.archivo)));
        }
    }
}

namespace {

// A file system whose files give only their first `corte` bytes while being
// read, though they keep their size: a file shortened by another program
// during the open.
struct ArchivosQueSeAcortan : ArchivosMemoria {
    std::uint64_t corte = 0;
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override {
        struct Acortada : LecturaArchivo {
            Acortada(std::unique_ptr<LecturaArchivo> f, std::uint64_t corte)
                : LecturaArchivo(f->Tamaño()), f_(std::move(f)), corte_(corte) {}
            bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n) override {
                if (posicion + n > corte_) return false;
                return f_->Posiciona(posicion) && f_->Lee(destino, n);
            }
            std::unique_ptr<LecturaArchivo> f_;
            std::uint64_t corte_;
        };
        auto f = ArchivosMemoria::AbreLectura(ruta);
        if (!f) return f;
        return std::make_unique<Acortada>(std::move(f), corte);
    }
};

}  // namespace

// A file that gives fewer bytes than its size while it is read is not
// opened: header, a table read whole and a table read by records alike.
TEST(ClDatArchivo, ArchivoAcortadoAlLeerNoSeAbre) {
    const auto b = Bytes(DatosPrueba("documento/elementos.slv"));
    const std::uint64_t cortes[] = {100, b.size() / 2, b.size() - 5};
    for (const std::uint64_t corte : cortes) {
        SCOPED_TRACE(corte);
        ArchivosQueSeAcortan a;
        a.corte = corte;
        Archivos* anterior = &archivos();
        InstalaArchivos(&a);
        a.Archivo("/datos/a.slv", std::string(b.begin(), b.end()));
        clDat doc;
        DatINI d = Apertura("/datos/a.slv");
        const std::string t = ErrorDe(51504, [&] { doc.Inicio(d, nullptr, ""); });
        InstalaArchivos(anterior);
        EXPECT_EQ(t, "/datos/a.slv no se puede leer (clDat.LeerArchivo) (clDat.Inicio)");
        EXPECT_FALSE(doc.Inicializado());
        EXPECT_FALSE(a.Estado("/datos/a.slv").soloLectura);
    }
}

namespace {

// A file's bytes laid in the double as "/datos/a.slv" and opened.
void AbreEnMemoria(ArchivosMemoria& a, const std::vector<std::uint8_t>& b, clDat& doc) {
    a.Archivo("/datos/a.slv", std::string(b.begin(), b.end()));
    DatINI d = Apertura("/datos/a.slv");
    doc.Inicio(d, nullptr, "");
}

}  // namespace

// Tables larger than one run of the reader come back whole and in order,
// every value as it was saved.
TEST(ClDatArchivo, TablasLargasVuelvenEnteras) {
    const auto b = Bytes(DatosPrueba("documento/elementos.slv"));
    ArchivosDePrueba a;
    clDat doc;
    AbreEnMemoria(*a, b, doc);
    // Entries past the last one in use: written and read like the others,
    // seen by nothing else.
    auto& puntos = A::Puntos2D(doc).Datos;
    const std::size_t enUso = puntos.size();
    for (std::size_t i = enUso; i < 300011; ++i)
        puntos.push_back({static_cast<float>(i) * 0.5f, -static_cast<float>(i)});
    auto& elementos = A::Elementos(doc).Datos;
    RegElemento modelo{};
    for (std::int32_t i = static_cast<std::int32_t>(elementos.size()); i < 30013; ++i) {
        modelo.Id = i;
        modelo.X0 = i * 1.25;
        modelo.Largo4 = -i;
        elementos.push_back(modelo);
    }
    doc.MarcaModificado();
    doc.GuardaSiModificado(false, false);
    const std::vector<RegPunto2D> puntosGuardados = puntos;
    const std::vector<RegElemento> elementosGuardados = elementos;
    clDat otra;
    DatINI d2 = Apertura("/datos/a.slv", true);
    otra.Inicio(d2, nullptr, "");
    EXPECT_EQ(A::Puntos2D(otra).Datos, puntosGuardados);
    EXPECT_EQ(A::Elementos(otra).Datos, elementosGuardados);
}

namespace {

// A saved graphic file cut into its header, its directory entries and their
// sections, to be laid out again with the sections in another order.
struct SeccionesArchivo {
    CabeceraGraf cabecera;
    std::vector<EntradaDirectorio> entradas;
    std::vector<std::vector<std::uint8_t>> secciones;

    explicit SeccionesArchivo(const std::vector<std::uint8_t>& b) {
        LectorBinario l(b);
        LeeRegistro(l, cabecera);
        for (std::int32_t i = 0; i <= cabecera.DirSuperior; ++i) {
            EntradaDirectorio e;
            LeeRegistro(l, e);
            if (i <= cabecera.DirUltimo) entradas.push_back(e);
        }
        std::size_t p = l.Posicion();
        for (const EntradaDirectorio& e : entradas) {
            secciones.emplace_back(b.begin() + static_cast<std::ptrdiff_t>(p),
                                   b.begin() + static_cast<std::ptrdiff_t>(p + static_cast<std::size_t>(e.TamSeccion)));
            p += static_cast<std::size_t>(e.TamSeccion);
        }
    }
    // A copy of section k, its directory entry changed; its place.
    template <class F>
    std::size_t Variante(std::size_t k, F&& cambia) {
        entradas.push_back(entradas[k]);
        cambia(entradas.back());
        secciones.push_back(secciones[k]);
        return entradas.size() - 1;
    }
    // The file with these sections, by their place.
    std::vector<std::uint8_t> En(const std::vector<std::size_t>& orden) const {
        CabeceraGraf c = cabecera;
        c.DirUltimo = static_cast<std::int32_t>(orden.size()) - 1;
        EscritorBinario e;
        EscribeRegistro(e, c);
        for (std::int32_t i = 0; i <= c.DirSuperior; ++i)
            EscribeRegistro(e, i < static_cast<std::int32_t>(orden.size()) ? entradas[orden[static_cast<std::size_t>(i)]]
                                                                          : EntradaDirectorio{});
        for (std::size_t k : orden) e.Datos().insert(e.Datos().end(), secciones[k].begin(), secciones[k].end());
        return e.Datos();
    }
};

std::array<std::uint64_t, 7> BitsDeCabecera(const clDat& doc) {
    DatINI d;
    doc.DatosCabecera(d);
    return {static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.NumElementos)), std::bit_cast<std::uint64_t>(d.XMin),
            std::bit_cast<std::uint64_t>(d.YMin), std::bit_cast<std::uint64_t>(d.ZMin),
            std::bit_cast<std::uint64_t>(d.XMax), std::bit_cast<std::uint64_t>(d.YMax),
            std::bit_cast<std::uint64_t>(d.ZMax)};
}

}  // namespace

// The count and extent an open leaves are those of a recount of the tables it
// read, in whatever order the file holds its sections (the labels' section
// before or after the elements, or none; the codes after the elements; a
// section twice, the last one staying), from a header whose own count and extent are stale; and a
// later count that finds nothing changed moves nothing a recount would not.
TEST(ClDatArchivo, CuentaYExtensionAlAbrirSonLasDeUnRecuento) {
    const auto fixture = Bytes(DatosPrueba("documento/elementos.slv"));
    ArchivosDePrueba a;
    std::vector<std::uint8_t> guardado;
    {
        clDat doc;
        AbreEnMemoria(*a, fixture, doc);
        doc.MarcaModificado();
        doc.GuardaSiModificado(false, false);
        const std::string s = a->Contenido("/datos/a.slv");
        guardado.assign(s.begin(), s.end());
    }
    SeccionesArchivo s(guardado);
    ASSERT_EQ(s.entradas.size(), 13u);
    ASSERT_EQ(s.entradas[2].TipoSeccion, SeccionElementos);
    ASSERT_EQ(s.entradas[6].TipoSeccion, SeccionRotulos);
    // A stale count and extent in the header.
    s.cabecera.NumElementos = -7;
    s.cabecera.XMin = s.cabecera.YMin = 1e9;
    s.cabecera.XMax = s.cabecera.YMax = -1e9;
    s.cabecera.ZMin = 250;
    s.cabecera.ZMax = -250;
    // The elements' section with none of its records in use.
    const std::size_t sinElementos = s.Variante(2, [](EntradaDirectorio& e) { e.Ultimo = -1; });
    struct Caso {
        const char* nombre;
        std::vector<std::size_t> orden;
    };
    const std::vector<Caso> casos = {
        {"en el orden del programa", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"los rótulos antes", {0, 1, 6, 3, 4, 5, 2, 7, 8, 9, 10, 11, 12}},
        {"sin rótulos", {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}},
        {"los códigos después", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1}},
        {"los códigos usados otra vez al final", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}},
        {"los elementos dos veces, sin ninguno en uso la primera", {0, 1, sinElementos, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    std::int32_t conRotulos = -1, sinRotulos = -1;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::vector<std::uint8_t> b = s.En(caso.orden);
        clDat abierto, recontado;
        AbreEnMemoria(*a, b, abierto);
        AbreEnMemoria(*a, b, recontado);
        const auto alAbrir = BitsDeCabecera(abierto);
        recontado.RecalculaExtension();
        EXPECT_EQ(alAbrir, BitsDeCabecera(recontado));
        abierto.NumeroElementos();
        recontado.NumeroElementos();
        EXPECT_EQ(BitsDeCabecera(abierto), BitsDeCabecera(recontado));
        if (caso.orden.size() == 13 && caso.orden[0] == 0) conRotulos = abierto.NumeroElementos();
        if (caso.orden.size() == 12) sinRotulos = abierto.NumeroElementos();
    }
    // Without their section the labels fall out of the count.
    EXPECT_GT(conRotulos, sinRotulos);
}

// A save whose tables, field by field and whole, run far past any buffer of
// the writer gives the bytes it always gave: the size and checksum below are
// those of the same save before the file was written as it is encoded.
TEST(ClDatArchivo, GuardadoGrandeConservaSusBytes) {
    const auto b = Bytes(DatosPrueba("documento/elementos.slv"));
    ArchivosDePrueba a;
    clDat doc;
    AbreEnMemoria(*a, b, doc);
    // Entries past the last one in use are written like the others.
    for (std::int32_t i = 0; i < 1500; ++i) {
        RegCodigo c = CodigoPrueba("C" + std::to_string(i), static_cast<std::int16_t>(201 + i % 3));
        c.ColorP = i * 7;
        A::Codigos(doc).Datos.push_back(c);
        A::CodigosUsados(doc).Datos.push_back(RegCodigoUsado{201, i, "U" + std::to_string(i)});
        A::Errores(doc).Datos.push_back(RegErrorSuperficie{2, 1, i * 0.5, -i * 0.25});
    }
    for (std::int32_t i = 0; i < 12000; ++i) {
        A::Rotulos(doc).Datos.push_back("Rótulo " + std::to_string(i));
        A::Puntos2D(doc).Datos.push_back({static_cast<float>(i) * 0.5f, -static_cast<float>(i)});
    }
    RegElemento modelo{};
    for (std::int32_t i = 0; i < 3000; ++i) {
        modelo.Id = 100 + i;
        modelo.X0 = i * 1.25;
        A::Elementos(doc).Datos.push_back(modelo);
    }
    doc.MarcaModificado();
    doc.GuardaSiModificado(false, false);
    const std::string guardado = a->Contenido("/datos/a.slv");
    std::uint64_t suma = 14695981039346656037ull;  // FNV-1a
    for (const char c : guardado) suma = (suma ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    EXPECT_EQ(guardado.size(), 728610u);
    EXPECT_EQ(suma, 17788779813714573632ull);
}

// A text section that the directory gives more bytes than its texts take:
// the next section begins where the last text ends, as it always did.
TEST(ClDatArchivo, SeccionDeTextosMasLargaQueSusTextos) {
    const auto b = Bytes(DatosPrueba("documento/elementos.slv"));
    std::string largo(b.begin(), b.end());
    // The label section is the directory's seventh entry; its size field is
    // the entry's seventh value.
    const std::size_t campo = CabeceraGraf::Tamaño + 6 * EntradaDirectorio::Tamaño + 24;
    ASSERT_EQ(static_cast<unsigned char>(largo[campo - 24]), SeccionRotulos);
    largo[campo] = static_cast<char>(static_cast<unsigned char>(largo[campo]) + 9);
    ArchivosDePrueba a;
    a->Archivo("/datos/original.slv", std::string(b.begin(), b.end()));
    a->Archivo("/datos/largo.slv", largo);
    clDat original, doc;
    DatINI d1 = Apertura("/datos/original.slv", true), d2 = Apertura("/datos/largo.slv", true);
    original.Inicio(d1, nullptr, "");
    doc.Inicio(d2, nullptr, "");
    EXPECT_EQ(A::Rotulos(doc).Datos, A::Rotulos(original).Datos);
    EXPECT_EQ(A::Nombres(doc).Datos, A::Nombres(original).Datos);
    EXPECT_EQ(A::SuperCodigos(doc).Datos, A::SuperCodigos(original).Datos);
    EXPECT_EQ(A::Niveles(doc).Datos, A::Niveles(original).Datos);
    EXPECT_EQ(A::ListaSuperficies(doc).Datos, A::ListaSuperficies(original).Datos);
    EXPECT_EQ(A::Errores(doc).Datos, A::Errores(original).Datos);
    EXPECT_EQ(A::Errores(doc).Datos[0].Y, 6.0);
}

TEST(ClDatArchivo, CreacionSoloConsultaFallaPorqueNoExiste) {
    CarpetaPrueba c;
    clDat doc;
    DatINI d = Apertura(c / "nada.slv", true);
    const std::string t = ErrorDe(51503, [&] { doc.Inicio(d, nullptr, ""); });
    EXPECT_EQ(t, c / "nada.slv" + " No Existe (clDat.LeerArchivo) (clDat.Inicio)");
    EXPECT_FALSE(std::filesystem::exists(c / "nada.slv"));
}

TEST(ClDatArchivo, VersionesYSoloConsulta) {
    struct Caso {
        std::string archivo;
        bool pedido;
        bool atributo;
        std::string mensaje;  // "" = no message
        bool soloConsulta;
    };
    const Caso casos[] = {
        {"version2.slv", false, false, "", false},
        {"nuevo.slv", true, false, "", true},
        {"nuevo.slv", false, true, " es un archivo de sólo lectura o\nestá abierto para escritura por otro usuario.\n"
                                   "La aplicación continua en modo SOLO CONSULTA.\nLos cambios NO serán guardados.", true},
        {"nuevo.slv", true, true, "", true},
        {"version1.slv", false, false, " tiene una versión anterior a\nesta aplicación (Quimbrel).\n"
                                       "La aplicación continua en modo SOLO CONSULTA.\nAlgunos atributos no serán "
                                       "visualizados.\nLos cambios NO serán guardados.\n\nvista previa\n", true},
        {"version1.slv", true, false, "", true},
        {"version4.slv", false, false, " tiene una versión posterior a\nesta aplicación (Quimbrel).", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo + (caso.pedido ? " pedido" : "") + (caso.atributo ? " atributo" : ""));
        CarpetaPrueba c;
        GuionAvisos g;
        const std::string ruta = Copia(c, caso.archivo);
        if (caso.atributo) sistema().FijaSoloLectura(ruta, true);
        if (!caso.mensaje.empty()) g->EsperaMensaje(ruta + caso.mensaje);
        clDat doc;
        DatINI d = Apertura(ruta, caso.pedido);
        doc.Inicio(d, nullptr, "vista previa");
        EXPECT_TRUE(g->Agotado());
        if (!caso.mensaje.empty()) {
            ASSERT_EQ(g->botonesMostrados.size(), 1u);
            EXPECT_EQ(g->botonesMostrados[0], vbOKOnly + vbInformation);
            EXPECT_EQ(g->mostrados[0].substr(0, 9), "Quimbrel|");
        }
        EXPECT_EQ(doc.SoloConsulta(), caso.soloConsulta);
        EXPECT_EQ(d.SoloConsulta, caso.soloConsulta ? -1 : 0);
        EXPECT_EQ(A::Bloqueado(doc), !caso.soloConsulta);
        EXPECT_EQ(SoloLectura(ruta), caso.atributo);
        EXPECT_EQ(EnUso(ruta), !caso.soloConsulta);
        EXPECT_EQ(doc.Titulo().rfind("-(SOLO CONSULTA)", 0) == 0, caso.soloConsulta);
        // A read-only document is never saved.
        if (caso.soloConsulta) {
            const auto antes = Bytes(ruta);
            doc.MarcaModificado();
            doc.GuardaSiModificado(true, false);
            EXPECT_EQ(Bytes(ruta), antes);
        }
    }
}

TEST(ClDatArchivo, Version2SeGuardaComoVersion3) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "version2.slv");
    {
        clDat doc;
        DatINI d = Apertura(ruta);
        doc.Inicio(d, nullptr, "");
        doc.MarcaModificado();
        doc.GuardaSiModificado(false, false);
    }
    const auto b = Bytes(ruta);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[2], 1);
}

TEST(ClDatArchivo, EstiloInicialCeroAjustaLaCabeceraYSeGuardaComo11) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "estilo0.slv");
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    const CabeceraGraf& cab = A::Cabecera(doc);
    EXPECT_EQ(doc.EstiloInicial(), 0);
    EXPECT_EQ(doc.FactorEscala(), 1.0);
    EXPECT_EQ(cab.NumArchivoRef, NingunoLargo);
    EXPECT_EQ(cab.ArchivoGrafRef, "");
    EXPECT_EQ(cab.PasoProximidad, 0.0f);
    EXPECT_EQ(cab.PasoCuadricula, 0.0f);
    EXPECT_EQ(cab.Texto14A, "");
    EXPECT_EQ(cab.Texto14B, "");
    EXPECT_EQ(cab.IdCarpetaCroquis, "");
    EXPECT_EQ(cab.TipoCarpetaCroquis, NingunoCorto);
    EXPECT_EQ(cab.MunicipioCroquis, 0);
    EXPECT_EQ(cab.Reservado1894, (std::array<std::uint8_t, 26>{}));
    EXPECT_FALSE(doc.HayCarpetaCroquis());
    EXPECT_EQ(doc.CarpetaFotos(), "");
    doc.MarcaModificado();
    doc.GuardaSiModificado(false, false);
    const auto b = Bytes(ruta);
    EXPECT_EQ(b[18], 11);
    EXPECT_EQ(b[19], 0);
}

TEST(ClDatArchivo, SeccionDesconocidaSeSaltaPorSuTamaño) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "desconocida.slv");
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    EXPECT_EQ(A::Codigos(doc).Ultimo, 0);
    EXPECT_EQ(A::Codigos(doc).Datos[0].Nombre, "SOLO");
    EXPECT_EQ(A::CodigosUsados(doc).Capacidad, 44);
    EXPECT_EQ(A::Numeros(doc).Ultimo, 127);
    EXPECT_EQ(A::Errores(doc).Capacidad, 25);
    // Saving drops the unknown section.
    doc.MarcaModificado();
    doc.GuardaSiModificado(false, false);
    EXPECT_EQ(std::filesystem::file_size(ruta), 28656u);
}

TEST(ClDatArchivo, SegundoInicioFallaSinCerrarElDocumento) {
    CarpetaPrueba c;
    const std::string ruta = c / "a.slv";
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    doc.MarcaModificado();
    EXPECT_EQ(ErrorDe(51501, [&] { doc.Inicio(d, nullptr, ""); }), "Reinicio (clDat.Inicio)");
    EXPECT_TRUE(doc.Inicializado());
    EXPECT_TRUE(doc.Modificado());
    EXPECT_TRUE(EnUso(ruta));
}

TEST(ClDatArchivo, GuardaSiModificadoYElBloqueo) {
    struct Caso {
        bool bloqueadoAntes;
        bool rebloquear;
        bool forzar;
        bool bloqueadoDespues;
    };
    const Caso casos[] = {
        {true, false, false, false},
        {true, true, false, true},
        {false, true, false, false},
        {false, false, true, true},
    };
    for (const auto& caso : casos) {
        CarpetaPrueba c;
        const std::string ruta = c / "a.slv";
        clDat doc;
        DatINI d = Apertura(ruta);
        doc.Inicio(d, nullptr, "");
        if (!caso.bloqueadoAntes) doc.DesbloqueaArchivo();
        doc.MarcaModificado();
        doc.GuardaSiModificado(caso.rebloquear, caso.forzar);
        EXPECT_EQ(EnUso(ruta), caso.bloqueadoDespues);
        EXPECT_EQ(A::Bloqueado(doc), caso.bloqueadoDespues);
        EXPECT_FALSE(doc.Modificado());
        EXPECT_FALSE(doc.Guardando());
    }
}

// The lock, the unlock and the save wait only for the file system: no time by
// default, their original pauses when the setting asks for them.
TEST(ClDatArchivo, EsperasDelBloqueoYDelGuardadoSegunElAjuste) {
    for (const bool red : {false, true}) {
        SCOPED_TRACE(red);
        SistemaDePrueba s;
        AjustesMemoria aj;
        InstalaAjustes(&aj);
        if (red) aj.Guarda("Selvatro", "Instal", "EsperaArchivos", "1");
        CarpetaPrueba c;
        clDat doc;
        DatINI d = Apertura(c / "a.slv");
        doc.Inicio(d, nullptr, "");  // locks: 0.2 s
        s->esperado = 0;
        doc.MarcaModificado();
        doc.GuardaSiModificado(true, false);  // save 1 s; the lock is kept through it
        EXPECT_NEAR(s->esperado, red ? 1.0 : 0.0, 1e-6);
        EXPECT_TRUE(EnUso(c / "a.slv"));
        s->esperado = 0;
        doc.MarcaModificado();
        doc.GuardaSiModificado(false, false);  // save 1 s, unlock 0.4 s
        InstalaAjustes(nullptr);
        EXPECT_NEAR(s->esperado, red ? 1.4 : 0.0, 1e-6);
        EXPECT_FALSE(EnUso(c / "a.slv"));
    }
}

TEST(ClDatArchivo, SinModificarNoSeEscribe) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "elementos.slv");
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    const auto t = std::filesystem::last_write_time(ruta);
    doc.GuardaSiModificado(true, false);
    EXPECT_EQ(std::filesystem::last_write_time(ruta), t);
    EXPECT_EQ(Bytes(ruta), Bytes(DatosPrueba("documento/elementos.slv")));
}

TEST(ClDatArchivo, ElArchivoGuardadoTieneLaLongitudNueva) {
    CarpetaPrueba c;
    const std::string ruta = c / "a.slv";
    {
        std::ofstream f(ruta, std::ios::binary);
        const auto b = Bytes(DatosPrueba("documento/nuevo.slv"));
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        f << std::string(5000, 'x');
    }
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    doc.MarcaModificado();
    doc.GuardaSiModificado(false, false);
    EXPECT_EQ(std::filesystem::file_size(ruta), 28656u);
}

// A save that fails (here: its folder is missing) leaves the document
// modified and its file untouched, and keeps the file's lock.
TEST(ClDatArchivo, GuardadoFallidoDejaElArchivoYElDocumentoModificado) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "elementos.slv");
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    doc.FijaNombreArchivo(c / "no_existe/b.slv");
    const std::string t = ErrorDe(75 - BaseError, [&] { doc.GuardaSiModificado(true, false); });
    EXPECT_NE(t.find(" (clDat.GuardarArchivo)"), std::string::npos) << t;
    EXPECT_TRUE(doc.Modificado());
    EXPECT_FALSE(doc.Guardando());
    // The unsaved work keeps its file: nobody else opens it writable.
    EXPECT_TRUE(A::Bloqueado(doc));
    EXPECT_TRUE(EnUso(ruta));
    EXPECT_EQ(Bytes(ruta), Bytes(DatosPrueba("documento/elementos.slv")));
    // It can be saved again once the name is good; the lock goes with it.
    doc.FijaNombreArchivo(c / "c.slv");
    doc.GuardaSiModificado(true, false);
    EXPECT_TRUE(EnUso(c / "c.slv"));
    EXPECT_FALSE(EnUso(ruta));
}

// A save that fails on the very file it replaces (the write fails, or the
// file's lock cannot go with the new file) leaves that file's bytes and lock
// as they were, says why, and keeps the document modified; the next save
// goes through.
TEST(ClDatArchivo, GuardadoFallidoSobreElMismoArchivoLoDejaIntacto) {
    const auto b = Bytes(DatosPrueba("documento/elementos.slv"));
    const std::string original(b.begin(), b.end());
    struct Caso {
        std::set<std::string> ArchivosMemoria::*falla;
        int numero;
        std::string texto;
    } casos[] = {
        {&ArchivosMemoria::fallanEscrituras, 75,
         "Error de acceso a la ruta o el archivo: /datos/a.slv (clDat.GuardarArchivo)"},
        {&ArchivosMemoria::noLlevanBloqueo, 75,
         "No se pudo conservar el bloqueo de /datos/a.slv durante el guardado. "
         "El archivo no se ha modificado. (clDat.GuardarArchivo)"},
        {&ArchivosMemoria::discoLleno, 61,
         "Disco lleno: no queda espacio para guardar /datos/a.slv. El archivo no se ha modificado. "
         "(clDat.GuardarArchivo)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ArchivosDePrueba a;
        a->Archivo("/datos/a.slv", original);
        clDat doc;
        DatINI d = Apertura("/datos/a.slv");
        doc.Inicio(d, nullptr, "");
        doc.MarcaModificado();
        ((*a).*c.falla).insert("/datos/a.slv");
        const std::string t = ErrorDe(c.numero - BaseError, [&] { doc.GuardaSiModificado(true, false); });
        EXPECT_EQ(t, c.texto);
        EXPECT_EQ(a->Contenido("/datos/a.slv"), original);
        std::vector<std::string> nombres;
        a->Lista("/datos", nombres);
        EXPECT_EQ(nombres, std::vector<std::string>{"a.slv"});  // no temporary left
        EXPECT_TRUE(doc.Modificado());
        EXPECT_FALSE(doc.Guardando());
        EXPECT_TRUE(EnUso("/datos/a.slv"));
        ((*a).*c.falla).clear();
        doc.GuardaSiModificado(true, false);
        EXPECT_FALSE(doc.Modificado());
        EXPECT_NE(a->Contenido("/datos/a.slv"), original);
        EXPECT_TRUE(EnUso("/datos/a.slv"));
    }
}

// A save stopped by something other than the system's own errors (memory
// running out in the file layer) leaves the document modified and not busy,
// so the next save, the automatic one included, still runs.
TEST(ClDatArchivo, GuardadoInterrumpidoNoBloqueaLosSiguientes) {
    const auto b = Bytes(DatosPrueba("documento/elementos.slv"));
    const std::string original(b.begin(), b.end());
    struct ArchivosQueLanzan : ArchivosMemoria {
        bool lanza = true;
        std::unique_ptr<EscrituraArchivo> AbreEscritura(const std::string& ruta) override {
            if (lanza) throw std::bad_alloc();
            return ArchivosMemoria::AbreEscritura(ruta);
        }
    } a;
    Archivos* anterior = &archivos();
    InstalaArchivos(&a);
    struct Restaura {
        Archivos* a;
        ~Restaura() { InstalaArchivos(a); }
    } restaura{anterior};

    a.Archivo("/datos/a.slv", original);
    clDat doc;
    DatINI d = Apertura("/datos/a.slv");
    doc.Inicio(d, nullptr, "");
    doc.MarcaModificado();
    EXPECT_THROW(doc.GuardaSiModificado(true, false), std::bad_alloc);
    EXPECT_TRUE(doc.Modificado());
    EXPECT_FALSE(doc.Guardando());
    EXPECT_TRUE(a.Contenido("/datos/a.slv") == original);

    a.lanza = false;
    doc.GuardaSiModificado(true, false);
    EXPECT_FALSE(doc.Modificado());
    EXPECT_TRUE(a.Contenido("/datos/a.slv") != original);
}

// Saving a file opened through a symbolic link replaces the file the link
// leads to and keeps the link.
TEST(ClDatArchivo, GuardarAtraviesaUnEnlace) {
    CarpetaPrueba c, real;
    const std::string destino = Copia(real, "elementos.slv");
    std::filesystem::create_symlink(destino, c / "enlace.slv");
    clDat doc;
    DatINI d = Apertura(c / "enlace.slv");
    doc.Inicio(d, nullptr, "");
    doc.MarcaModificado();
    doc.GuardaSiModificado(false, false);
    EXPECT_TRUE(std::filesystem::is_symlink(c / "enlace.slv"));
    EXPECT_NE(Bytes(destino), Bytes(DatosPrueba("documento/elementos.slv")));
    clDat otro;
    DatINI d2 = Apertura(destino);
    otro.Inicio(d2, nullptr, "");
    EXPECT_EQ(A::Cabecera(otro).FechaModificacion, A::Cabecera(doc).FechaModificacion);
}

TEST(ClDatArchivo, CambioDeNombreMueveElBloqueo) {
    CarpetaPrueba c;
    const std::string ruta = c / "a.slv";
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    doc.FijaNombreArchivo(c / "b.slv");
    doc.GuardaSiModificado(true, false);
    EXPECT_FALSE(EnUso(ruta));
    EXPECT_TRUE(EnUso(c / "b.slv"));
    EXPECT_EQ(Bytes(ruta).size(), Bytes(c / "b.slv").size());
}

TEST(ClDatArchivo, LeeCabeceraArchivoEstados) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "elementos.slv");
    const std::string otra = Copia(c, "version1.slv");
    sistema().FijaSoloLectura(otra, true);
    // In use: another holds its lock.
    const std::string enUso = Copia(c, "nuevo.slv");
    const auto bloqueo = archivos().Bloquea(enUso);
    std::filesystem::create_directory(c / "carpeta");
    struct Caso {
        std::string ruta;
        std::string titulo;
        std::int16_t estado;
    };
    const Caso casos[] = {
        {c / "falta.slv", "Selvatro", 0},
        {c / "carpeta", "Selvatro", -1},
        {ruta, "Otrosoft", -1},
        {ruta, "Selvatro de prueba", 2},
        {otra, "Selvatro", 1},
        {enUso, "Selvatro", 1},
        {Copia(c, "danado_solo_cabecera.slv"), "Selvatro", 2},
        {Copia(c, "danado_truncado.slv").substr(0), "Selvatro", 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ruta);
        clDat doc;
        DatINI d;
        std::int16_t estado = 99;
        doc.LeeCabeceraArchivo(caso.ruta, caso.titulo, d, estado);
        EXPECT_EQ(estado, caso.estado);
        EXPECT_FALSE(doc.Inicializado());
        if (estado > 0) {
            EXPECT_EQ(d.ArchivoGrafico, caso.ruta);
            EXPECT_EQ(d.SoloConsulta, estado == 1 ? -1 : 0);
            EXPECT_EQ(d.Firma.size(), 32u);
        }
    }
    {
        clDat doc;
        DatINI d;
        std::int16_t estado = 0;
        doc.LeeCabeceraArchivo(ruta, "Selvatro", d, estado);
        EXPECT_EQ(d.ImagenIDRef, "ref.jpg");
        EXPECT_EQ(d.ModoVisIDRef, 3);
        EXPECT_EQ(d.FactorEscala, 2.0);
        EXPECT_EQ(d.EscalaAjusteImagen, 500.0);
        EXPECT_EQ(d.Version, 3);
    }
    // A file of the older kind reports the reset values.
    {
        clDat doc;
        DatINI d;
        std::int16_t estado = 0;
        doc.LeeCabeceraArchivo(Copia(c, "estilo0.slv"), "Selvatro", d, estado);
        EXPECT_EQ(estado, 2);
        EXPECT_EQ(d.FactorEscala, 1.0);
        EXPECT_EQ(d.NumeroAGRef, NingunoLargo);
        EXPECT_EQ(d.ArchivoAGRef, "");
        EXPECT_EQ(d.TipoCarpetaCroquis, NingunoCorto);
        EXPECT_EQ(d.CarpetaFotos, "");
        EXPECT_EQ(d.EstiloDatos, 0);
    }
    // A short file gives -1.
    {
        std::ofstream(c / "corto.slv") << "Selvatro";
        clDat doc;
        DatINI d;
        std::int16_t estado = 0;
        doc.LeeCabeceraArchivo(c / "corto.slv", "Selvatro", d, estado);
        EXPECT_EQ(estado, -1);
    }
    // An open document answers only about its own file.
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    DatINI e;
    std::int16_t estado = 0;
    doc.LeeCabeceraArchivo(" " + ruta + " ", "Selvatro", e, estado);
    EXPECT_EQ(estado, -3);
    EXPECT_EQ(e.ArchivoGrafico, ruta);
    DatINI f;
    f.Version = 77;
    doc.LeeCabeceraArchivo(otra, "Selvatro", f, estado);
    EXPECT_EQ(estado, -2);
    EXPECT_EQ(f.Version, 77);
}

TEST(ClDatArchivo, DestruirDesbloqueaYDosDocumentosSeRespetan) {
    CarpetaPrueba c;
    const std::string ruta = c / "a.slv";
    {
        clDat primero;
        DatINI d = Apertura(ruta);
        primero.Inicio(d, nullptr, "");
        EXPECT_TRUE(EnUso(ruta));
        GuionAvisos g;
        g->EsperaMensaje("está abierto para escritura por otro usuario");
        clDat segundo;
        DatINI e = Apertura(ruta);
        segundo.Inicio(e, nullptr, "");
        EXPECT_TRUE(segundo.SoloConsulta());
    }
    EXPECT_FALSE(EnUso(ruta));
}

// A medium that keeps no locks behaves as one where the lock cannot be set:
// the file opens writable without a word and saves, unlocked.
TEST(ClDatArchivo, MedioSinBloqueosAbreYGuardaSinBloqueo) {
    const auto b = Bytes(DatosPrueba("documento/elementos.slv"));
    ArchivosDePrueba a;
    a->sinBloqueos = true;
    a->Archivo("/datos/a.slv", std::string(b.begin(), b.end()));
    GuionAvisos g;
    clDat doc;
    DatINI d = Apertura("/datos/a.slv");
    doc.Inicio(d, nullptr, "");
    EXPECT_FALSE(doc.SoloConsulta());
    EXPECT_FALSE(EnUso("/datos/a.slv"));
    doc.MarcaModificado();
    doc.GuardaSiModificado(true, false);
    EXPECT_FALSE(doc.Modificado());
    EXPECT_NE(a->Contenido("/datos/a.slv"), std::string(b.begin(), b.end()));
    EXPECT_TRUE(g->mostrados.empty());
}

TEST(ClDatArchivo, CreacionFallidaDejaElDocumentoSinAbrir) {
    CarpetaPrueba c;
    clDat doc;
    DatINI d = Apertura(c / "no_existe/a.slv");
    const std::string t = ErrorDe(75 - BaseError, [&] { doc.Inicio(d, nullptr, ""); });
    EXPECT_NE(t.find(" (clDat.GuardarArchivo) (clDat.Inicio)"), std::string::npos) << t;
    EXPECT_FALSE(doc.Inicializado());
    EXPECT_FALSE(A::Bloqueado(doc));
    EXPECT_FALSE(std::filesystem::exists(c / "no_existe"));
    // The document can still open a good file afterwards.
    DatINI e = Apertura(c / "b.slv");
    doc.Inicio(e, nullptr, "");
    EXPECT_TRUE(doc.Inicializado());
}

// A file that a save in place of an earlier version left cut short, whose
// new header names a background image with its georeference: the header
// probe reads the version the opening keeps, so the opening with what the
// probe read finishes the save, says so, and has nothing to change; closed
// without an edit, the file keeps the image and its georeference.
TEST(ClDatArchivo, GuardadoCortadoSeAbreConSuCabeceraNueva) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "nuevo.slv");
    const std::string conImagen = c / "con_imagen.slv";
    std::filesystem::copy_file(ruta, conImagen);
    {
        clDat doc;
        DatINI d = Apertura(conImagen, false, 1);
        d.ArchivoImagenFondo = "fondo.jpg";
        doc.Inicio(d, nullptr, "");
        ASSERT_TRUE(doc.Modificado());
        doc.GuardaSiModificado(false, false);
    }
    const std::vector<std::uint8_t> nuevo = Bytes(conImagen);
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(ruta, nuevo, 2, 100));
    EXPECT_EQ(Bytes(ruta), nuevo) << "a read shows the version the opening keeps";

    DatINI leido;
    std::int16_t estado = 0;
    clDat().LeeCabeceraArchivo(ruta, "Selvatro", leido, estado);
    ASSERT_EQ(estado, 2);
    EXPECT_EQ(leido.ArchivoImagenFondo, "fondo.jpg");
    EXPECT_EQ(leido.ModoAjuste, 1);
    GuionAvisos g;
    g->EsperaMensaje("El último guardado de " + ruta + " se interrumpió antes de terminar.");
    {
        clDat doc;
        leido.ArchivoGrafico = ruta;
        leido.SoloConsulta = 0;
        doc.Inicio(leido, nullptr, "");
        EXPECT_TRUE(g->Agotado());
        EXPECT_FALSE(doc.SoloConsulta());
        EXPECT_FALSE(doc.Modificado()) << "nothing of the header to put back";
        EXPECT_EQ(doc.ImagenFondo(), "fondo.jpg");
        doc.GuardaSiModificado(false, false);
    }
    EXPECT_EQ(Bytes(ruta), nuevo);
}
