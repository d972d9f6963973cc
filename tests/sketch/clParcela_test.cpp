// The parcel object and its file: records byte for byte, creation, reading,
// saving over a longer file, the in-use lock and the read-only mode, the file
// check and the general data. Written files are read again by the independent
// reader tests/tools/parcela.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "platform/Ajustes.h"
#include "sketch/clParcela.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/AvisosGuion.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

using parcela_prueba::Bytes;
using parcela_prueba::Escribe;

// Signature the test files carry; the dump shows it as Firma and CompruebaArchivo takes it as the
// expected family.
const std::string Familia = "Selvatro - Cartografía catastral";
// Cadastral reference in the form the header stores: upper case, no blanks; every test file is
// named after it with ".par".
const std::string Referencia = "1234567VK4713S";

// True when the owner write bit is off, which is how the tests set and detect a read-only file;
// the parcel's lock must leave this bit alone.
bool SoloLectura(const std::string& ruta) {
    using std::filesystem::perms;
    return (std::filesystem::status(ruta).permissions() & perms::owner_write) == perms::none;
}
// Asks the installed file system whether a parcel's lock holds the path, so it works on disk and
// on the in-memory file systems alike.
bool EnUso(const std::string& ruta) { return archivos().EnUso(ruta); }
// Reads the 32-bit word at byte pos of a file image with the same binary reader the code uses,
// e.g. I32En(g, 72) for the floor maximum after a save.
std::int32_t I32En(const std::vector<std::uint8_t>& b, std::size_t pos) {
    LectorBinario l(b);
    l.Posiciona(pos);
    return l.I32();
}
// Stores v low byte first: 7 gives 07 00 and -1 gives FF FF; the cast to unsigned keeps the shift
// of a negative value defined.
void PonI16(std::vector<std::uint8_t>& b, std::size_t pos, std::int16_t v) {
    b[pos] = static_cast<std::uint8_t>(v);
    b[pos + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
}
// Stores v as four bytes, low byte first, e.g. 0x80 gives 80 00 00 00; used to set or damage
// header words in place.
void PonI32(std::vector<std::uint8_t>& b, std::size_t pos, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

std::string Vuelca(const std::string& ruta, int& codigo) { return parcela_prueba::VuelcaTexto(ruta, codigo); }

// Gives each field a distinct value so a dump shows which ones reach the file. The reference is
// lower case and IdInt is padded so the tests can check that the header stores them upper case and
// trimmed. The extension is set although a new file keeps it at zero.
DescParcela Descriptor(const std::string& ruta) {
    DescParcela d;
    d.Normas = 15;
    d.RefCatastral = "1234567vk4713s";
    d.Firma = Familia;
    d.CodMun = 123;
    d.CodDel = 45;
    d.CodMunFXCC = 7;
    d.IdInt = "  K ";
    d.ArchivoParcela = ruta;
    // Keeps the trailing slash; CompruebaArchivo's -3 case hands this same string back.
    d.CarpetaParcela = std::filesystem::path(ruta).parent_path().string() + "/";
    d.Opcion = true;
    d.Papel = 4;
    d.Reserva1 = 11;
    d.LineasHoja = 12;
    d.Reserva2 = 13;
    d.AnchoPapel = 210;
    d.AltoPapel = 297;
    d.Escala = 200;
    d.Reserva3 = 3.5;
    d.Reserva4 = 4.5;
    d.FactorTexto = 1.25;
    d.ExtensionParcela = {1, 2, 3, 4, 5, 6};
    d.SpfParcela = 100;
    d.SpfSobre = 101;
    d.SpfBajo = 102;
    d.SpfConstruida = 103;
    d.SpfCubierta = 104;
    d.SpfDescubierta = 105;
    d.AñoExpediente = 2026;
    d.RefExpediente = "EXP-1";
    d.EntColaboradora = 9;
    d.EscalaCaptura = 500;
    d.Texto10 = "diez";
    d.Texto30 = "treinta";
    d.Foto1 = "f1.jpg";
    // Only the first street is filled; the dump shows the second as zeros and empty texts.
    d.Vias[0] = {12, 123, "B", "CL", "MAYOR"};
    return d;
}

// A parcel file made by a fresh object, closed again.
void CreaParcela(const std::string& ruta) {
    DescParcela d = Descriptor(ruta);
    clParcela p;
    // Inicio on a missing path creates the file; the object ends with the function and releases
    // its lock, so a later object can take it.
    p.Inicio(d, nullptr, false);
}

// Bundles the test clock, the scripted notices and a temporary folder. Members are built in
// declaration order, so carpeta must come before ruta, which is made from it.
struct Entorno {
    SistemaDePrueba sistema;
    GuionAvisos avisos;
    CarpetaPrueba carpeta;
    // e.g. "<folder>/1234567VK4713S.par".
    std::string ruta = carpeta / (Referencia + ".par");
};

}  // namespace

// Each record writer must emit exactly its record size, with its fields at fixed offsets.
TEST(clParcela, RegistrosCampoACampo) {
    DatGenPAR g = DatGenPAR::Nuevo();
    g.Control = ControlParcela;
    g.Firma = "Selvatro";
    g.Vias[0].Policia = 0x1234;
    EscritorBinario e;
    EscribeDatGenPAR(e, g);
    const auto& b = e.Datos();
    ASSERT_EQ(b.size(), TamDatGenPAR);
    // Bytes 48 to 51 hold ControlParcela, low byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 48, b.begin() + 52), (std::vector<std::uint8_t>{0xDC, 0x03, 0x00, 0xB0}));
    // The signature starts at 352 and is padded with blanks, so byte 360, just past "Selvatro", is
    // a blank.
    EXPECT_EQ(std::string(b.begin() + 352, b.begin() + 360), "Selvatro");
    EXPECT_EQ(b[360], ' ');
    // Policia of the first street sits at 1344, low byte first: 0x1234 gives 34 then 12.
    EXPECT_EQ(b[1344], 0x34);
    EXPECT_EQ(b[1345], 0x12);
    EXPECT_EQ(b[398], ' ');  // reserved texts blank, reserved numbers zero
    EXPECT_EQ(b[296], 0);

    DatPLT p;
    // With TextosCero false, texts are padded with blanks, so Codigo "GN" fills its four bytes at
    // 24 as "GN  ".
    p.TextosCero = false;
    p.IdUso[0] = 0x0102;
    p.Codigo = "GN";
    EscritorBinario ep;
    EscribeDatPLT(ep, p);
    const auto& bp = ep.Datos();
    ASSERT_EQ(bp.size(), TamDatPLT);
    EXPECT_EQ(bp[192], 0x02);
    EXPECT_EQ(bp[193], 0x01);
    EXPECT_EQ(std::string(bp.begin() + 24, bp.begin() + 28), "GN  ");

    EscritorBinario ev;
    EscribeDatVia(ev, DatVia{});
    EXPECT_EQ(ev.Datos().size(), TamDatVia);
    // The 2048-byte general record and the 672-byte floor record fix the layout: a new file is
    // 2048 + 3 * 672 = 4064 bytes.
    EXPECT_EQ(clParcela::TamanosRegistros(), "DatGenPAR= 2048\r\nDatPLT= 672\r\nDatCENT= 64\r\n\r\n");
}

TEST(clParcela, ArchivoNuevo) {
    Entorno t;
    // A fixed clock, so every date the new file takes is 46368.75 in the dump.
    t.sistema->fechaHora = 46368.75;
    DescParcela d = Descriptor(t.ruta);
    d.SoloConsulta = false;
    {
        clParcela p;
        // Inicio on a path with no file creates the file and keeps it locked by this object.
        p.Inicio(d, nullptr, false);
        EXPECT_TRUE(p.Inicializado());
        EXPECT_FALSE(p.Modificado());
        EXPECT_FALSE(d.SoloConsulta);
        EXPECT_TRUE(EnUso(t.ruta));
        EXPECT_FALSE(SoloLectura(t.ruta)) << "the lock touches no permission bit";
        const auto b = Bytes(t.ruta);
        // The header, then three floor slots of 672 bytes that are all zero: 2048 + 2016 = 4064.
        ASSERT_EQ(b.size(), 4064u);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 2048, b.end()), std::vector<std::uint8_t>(3 * 672, 0));
    }
    EXPECT_FALSE(EnUso(t.ruta));  // released with the object

    int codigo = -1;
    // Dumps the closed file as "Name=value" lines; the tests require codigo to be 0.
    const std::string v = Vuelca(t.ruta, codigo);
    EXPECT_EQ(codigo, 0) << v;
    // Each expected line must appear whole, with its newline. RefCatastral and IdInt come out
    // upper case and trimmed, ExtensionParcela is zero despite the descriptor, and UltimaPlanta -1
    // with MaxPlanta 2 goes with three empty slots.
    for (const char* linea :
         {"Normas=15\n", "CodMun=123\n", "CodDel=45\n", "Version=1\n", "Guardado=1\n", "Opcion=1\n",
          "AnoExpediente=2026\n", "EntColaboradora=9\n", "Papel=4\n", "Reserva1=11\n", "LineasHoja=12\n",
          "CodMunFXCC=7\n", "Reserva2=13\n", "Control=2952791004\n", "Banderas=0\n", "AnchoPapel=210\n",
          "AltoPapel=297\n", "UltimaPlanta=-1\n", "LimitePlantas=1\n", "MaxPlanta=2\n", "Escala=200.0\n",
          "Reserva3=3.5\n", "Reserva4=4.5\n", "FactorTexto=1.25\n", "ExtensionParcela=0.0 0.0 0.0 0.0 0.0 0.0\n",
          "EscalaCaptura=500.0\n", "SpfParcela=100.0\n", "SpfDescubierta=105.0\n", "SpfPlantaGN=0.0\n",
          "FechaCreacion=46368.75\n", "FechaGuardado=46368.75\n", "FechaExpediente=46368.75\n",
          "FechaAux1=46368.75\n", "FechaAux2=46368.75\n", "FechaSuperficies=72686.0\n",
          "Firma=Selvatro - Cartografía catastral\n", "RefCatastral=1234567VK4713S\n", "IdInt=K\n",
          "RefExpediente=EXP-1\n", "Texto10=diez\n", "Texto30=treinta\n", "Foto1=f1.jpg\n",
          "Via0=12|123|B|CL|MAYOR\n", "Via1=0|0|||\n", "Planta0=cero\n", "Planta2=cero\n"})
        EXPECT_NE(v.find(linea), std::string::npos) << linea;
}

TEST(clParcela, LeeFixtureYGuardaConservandoLaCola) {
    Entorno t;
    const std::string fixture = DatosPrueba("parcela/urbana.par");
    // Works on a copy so the fixture itself is never written.
    std::filesystem::copy_file(fixture, t.ruta);
    const auto original = Bytes(t.ruta);
    // Only the path and a signature are given; all data come from the file.
    DescParcela d;
    d.ArchivoParcela = t.ruta;
    d.Firma = "Selvatro";
    clParcela p;
    p.Inicio(d, nullptr, false);

    DescParcela g;
    p.DatosGenerales(g);
    EXPECT_EQ(g.Normas, 15);
    EXPECT_EQ(g.RefCatastral, Referencia);
    EXPECT_EQ(g.Texto10, "Peña");
    EXPECT_EQ(g.Texto30, "Calle de la Viña");
    EXPECT_EQ(g.Firma, Familia);
    EXPECT_EQ(g.Foto1, "fachada.jpg");
    EXPECT_TRUE(g.Opcion);
    EXPECT_DOUBLE_EQ(g.SpfParcela, 321.25);
    // Street names keep their full width of 36 characters, so "NIÑO" gets 32 blanks although Ñ
    // takes two bytes in UTF-8.
    EXPECT_EQ(g.Vias[0].NombreVia, "MAYOR" + std::string(31, ' '));
    EXPECT_EQ(g.Vias[1].NombreVia, "NIÑO" + std::string(32, ' '));  // widths in characters
    EXPECT_EQ(g.Vias[0].Duplicado, "B");
    // A blank street type reads back as five blanks, not as an empty string.
    EXPECT_EQ(g.Vias[1].TipoVia, "     ");
    EXPECT_TRUE(p.HaySuperficiesGlobales());
    EXPECT_FALSE(p.SuperficiesDesfasadas());
    EXPECT_EQ(p.RefCatastral(), Referencia);

    // A save writes the same bytes but the save date and the floors in their
    // order (the fixture holds GN, 01, 00, -1, SU, +1), and keeps the tail.
    t.sistema->fechaHora = 47000.5;
    // GuardarSiModificado writes only a parcel marked modified; its first argument true keeps the
    // lock afterwards.
    p.MarcarModificado();
    p.GuardarSiModificado(true, false);
    EXPECT_TRUE(EnUso(t.ruta));
    auto guardado = Bytes(t.ruta);
    // Same length: the slots and any bytes past them are rewritten in place and the file is not
    // cut.
    ASSERT_EQ(guardado.size(), original.size());
    LectorBinario l(guardado);
    // Offset 312 holds the save date as an 8-byte float, the only header field a save changes
    // here.
    l.Posiciona(312);
    EXPECT_DOUBLE_EQ(l.F64(), 47000.5);
    auto esperado = original;
    std::copy(guardado.begin() + 312, guardado.begin() + 320, esperado.begin() + 312);
    // Slot i of the saved file holds original slot orden[i]. Slot 0 takes the -1 floor from
    // original slot 3, then come 00 and 01, then +1 from slot 5, SU from slot 4, and GN from slot
    // 0 last.
    const std::size_t orden[] = {3, 2, 1, 5, 4, 0};
    for (std::size_t i = 0; i < 6; ++i)
        std::copy_n(original.begin() + 2048 + 672 * orden[i], 672, esperado.begin() + 2048 + 672 * i);
    // Any other byte that differs, whether in the header, a floor record or the tail, fails here.
    EXPECT_EQ(guardado, esperado);
}

// Each damaged or foreign image must be refused with the same error. The file must stay byte for
// byte as it was, no lock may remain, and the object must stay uninitialized.
TEST(clParcela, ArchivosAjenosODanados) {
    const auto bueno = Bytes(DatosPrueba("parcela/urbana.par"));
    // Copies the good image and applies one change to the copy.
    auto cambia = [&](auto f) {
        auto b = bueno;
        f(b);
        return b;
    };
    // The cases are: an empty file; one byte short of the header; a changed control byte; the
    // signature's first letter in lower case, so the check is case-sensitive; a floor maximum of
    // -5 or the largest int32; a last floor above the maximum or below -1; and the file cut after
    // nine slots.
    struct Caso {
        const char* nombre;
        std::vector<std::uint8_t> bytes;
    } casos[] = {
        {"vacio", {}},
        {"corto", std::vector<std::uint8_t>(bueno.begin(), bueno.begin() + 2047)},
        {"control", cambia([](auto& b) { b[48] = 0xDD; })},
        {"firma", cambia([](auto& b) { b[352] = 's'; })},
        {"max -5", cambia([](auto& b) { PonI32(b, 72, -5); })},
        {"max enorme", cambia([](auto& b) { PonI32(b, 72, std::numeric_limits<std::int32_t>::max()); })},
        {"ultima > max", cambia([](auto& b) { PonI32(b, 64, 10); })},
        {"ultima -2", cambia([](auto& b) { PonI32(b, 64, -2); })},
        {"slots cortados", std::vector<std::uint8_t>(bueno.begin(), bueno.begin() + 2048 + 672 * 9)},
    };
    for (const auto& c : casos) {
        Entorno t;
        Escribe(t.ruta, c.bytes);
        // The notice carries the error number, then the chain of methods the error passed through.
        t.avisos->EsperaMensaje("Error -2147170050: " + t.ruta +
                                " No es de parcelas Selvatro (clParcela.LeerArchivo) (clParcela.Inicio)");
        DescParcela d = Descriptor(t.ruta);
        clParcela p;
        try {
            p.Inicio(d, nullptr, false);
            ADD_FAILURE() << c.nombre;
        } catch (const ErrorSistema& e) {
            // BaseError + 51454 is the -2147170050 shown in the notice.
            EXPECT_EQ(e.Numero(), BaseError + 51454) << c.nombre;
        }
        EXPECT_FALSE(p.Inicializado()) << c.nombre;
        // Inicio must not create, rewrite or trim a file it refused.
        EXPECT_EQ(Bytes(t.ruta), c.bytes) << c.nombre;
        EXPECT_FALSE(EnUso(t.ruta)) << c.nombre;
    }
}

TEST(clParcela, CeroPlantasEnUsoIgnoraLosSlots) {
    // UltimaPlanta -1 with MaxPlanta -1: no slot in the file; the object
    // starts three spare slots and a save writes them.
    Entorno t;
    auto b = Bytes(DatosPrueba("parcela/urbana.par"));
    // Keeps only the header, then sets UltimaPlanta at 64 and MaxPlanta at 72 to -1, so no slot is
    // read.
    b.resize(2048);
    PonI32(b, 64, -1);
    PonI32(b, 72, -1);
    Escribe(t.ruta, b);
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    p.MarcarModificado();
    p.GuardarSiModificado(false, false);
    const auto g = Bytes(t.ruta);
    // After the save the file has the header plus three slots, 2 at offset 72 and 1 at offset 68,
    // the same as a new file.
    EXPECT_EQ(g.size(), 4064u);
    EXPECT_EQ(I32En(g, 72), 2);
    EXPECT_EQ(I32En(g, 68), 1);
}

TEST(clParcela, CarpetaConNombreDeParcela) {
    Entorno t;
    // A folder takes the parcel's name, so creating the file fails in GuardarArchivo with error
    // 75.
    std::filesystem::create_directory(t.ruta);
    t.avisos->EsperaMensaje("Error 75: ");
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    EXPECT_THROW(p.Inicio(d, nullptr, false), ErrorSistema);
    EXPECT_FALSE(p.Inicializado());
    // The failed creation leaves the folder where it was.
    EXPECT_TRUE(std::filesystem::is_directory(t.ruta));
    ASSERT_EQ(t.avisos->mostrados.size(), 1u);
    EXPECT_NE(t.avisos->mostrados[0].find("(clParcela.GuardarArchivo) (clParcela.Inicio)"), std::string::npos);

    DescParcela r;
    clParcela q;
    // A fresh object's check of the folder returns -1 and adds no notice.
    EXPECT_EQ(q.CompruebaArchivo(t.ruta, Referencia, 15, Familia, r), -1);  // silently
}

TEST(clParcela, SoloLecturaYVersiones) {
    // The read-only notice, shown after the path only when the parcel falls to read-only mode
    // without being asked for it.
    const std::string lectura = " es un archivo de sólo lectura o\nestá abierto para escritura por otro usuario.\n"
                                "La aplicación continua en modo SOLO CONSULTA.\nLos cambios NO serán guardados.";
    // Builds the version notice: the path, whether the file is older or newer than the
    // application, then what read-only mode means.
    auto version = [](const char* cual) {
        return std::string(cual) +
               "\nesta aplicación (Quimbrel).\nLa aplicación continua en modo SOLO CONSULTA.\n"
               "Algunos atributos no serán visualizados.\nLos cambios NO serán guardados.";
    };
    // version replaces the word at offset 6, where a new file has 1. atributo removes the owner
    // write bit, and pedido asks for read-only mode in the descriptor. Versions 0 and 2 give their
    // notice even though the file stays writable.
    struct Caso {
        std::int16_t version;
        bool atributo, pedido;
        std::string mensaje;  // "" = none
    } casos[] = {
        {1, true, false, lectura},
        {1, true, true, ""},
        {1, false, true, ""},
        {0, false, false, version(" tiene una versión anterior a")},
        {2, false, false, version(" tiene una versión posterior a")},
    };
    for (const auto& c : casos) {
        Entorno t;
        CreaParcela(t.ruta);
        auto b = Bytes(t.ruta);
        PonI16(b, 6, c.version);
        Escribe(t.ruta, b);
        if (c.atributo) std::filesystem::permissions(t.ruta, std::filesystem::perms::owner_write,
                                                     std::filesystem::perm_options::remove);
        if (!c.mensaje.empty()) t.avisos->EsperaMensaje(t.ruta + c.mensaje);
        {
            DescParcela d = Descriptor(t.ruta);
            d.SoloConsulta = c.pedido;
            clParcela p;
            p.Inicio(d, nullptr, false);
            // Every case ends in read-only mode, reported both in the descriptor and by the
            // object.
            EXPECT_TRUE(d.SoloConsulta);
            EXPECT_TRUE(p.SoloConsulta());
            p.MarcarModificado();
            p.OpcionParcela(false);
            // A change and a save that asks to keep and take the lock still write nothing.
            p.GuardarSiModificado(true, true);
            EXPECT_EQ(SoloLectura(t.ruta), c.atributo);
            EXPECT_FALSE(EnUso(t.ruta)) << "a read-only parcel is never locked";
        }
        EXPECT_EQ(Bytes(t.ruta), b) << c.version;  // nothing written
        EXPECT_EQ(SoloLectura(t.ruta), c.atributo);
        ASSERT_EQ(t.avisos->mostrados.size(), c.mensaje.empty() ? 0u : 1u);
        if (!c.mensaje.empty()) {
            // The notice is recorded with "Quimbrel|" ahead of the path and text.
            EXPECT_EQ(t.avisos->mostrados[0], "Quimbrel|" + t.ruta + c.mensaje);
        }
    }
}

TEST(clParcela, DosObjetosSobreUnArchivo) {
    Entorno t;
    CreaParcela(t.ruta);
    DescParcela d1 = Descriptor(t.ruta);
    auto primero = std::make_unique<clParcela>();
    primero->Inicio(d1, nullptr, false);
    // The first object holds the lock and gets normal mode.
    EXPECT_FALSE(d1.SoloConsulta);

    // The second Inicio finds the file in use and shows the read-only notice.
    t.avisos->EsperaMensaje(t.ruta + " es un archivo de sólo lectura o");
    DescParcela d2 = Descriptor(t.ruta);
    clParcela segundo;
    segundo.Inicio(d2, nullptr, false);
    EXPECT_TRUE(d2.SoloConsulta);

    // A change the first object never saves.
    primero->OpcionParcela(false);
    EXPECT_TRUE(EnUso(t.ruta));
    primero.reset();  // saves nothing by itself, and unlocks
    EXPECT_FALSE(EnUso(t.ruta));
    // The second object still shows the value it read at its start, and the file keeps it too,
    // since nothing was saved.
    EXPECT_TRUE(segundo.OpcionParcela());
}

// A second Inicio on a live object fails and leaves its state as it was.
TEST(clParcela, ReinicioDejaLaParcelaAbierta) {
    Entorno t;
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    // Marks the parcel modified, so the checks below show that the change outlived the failed
    // restart.
    p.OpcionParcela(false);
    t.avisos->EsperaMensaje("Error -2147170053: Reinicio (clParcela.Inicio)");
    try {
        p.Inicio(d, nullptr, false);
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), -2147170053);
        EXPECT_EQ(e.Descripcion(), "Reinicio (clParcela.Inicio)");
    }
    EXPECT_TRUE(p.Inicializado());
    EXPECT_TRUE(p.Modificado());
    EXPECT_TRUE(EnUso(t.ruta));
    // The error notice offers only an OK button, with the critical icon.
    EXPECT_EQ(t.avisos->botonesMostrados.back(), vbOKOnly + vbCritical);
}

TEST(clParcela, BloqueoTrasGuardar) {
    // After a save the file is locked if either flag asks: rebloquear keeps the lock already held
    // and bloquear takes one. With neither flag set, the file is left free.
    struct Caso {
        bool rebloquear, bloquear, bloqueado;
    } casos[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (const auto& c : casos) {
        Entorno t;
        DescParcela d = Descriptor(t.ruta);
        clParcela p;
        p.Inicio(d, nullptr, false);
        p.OpcionParcela(false);
        p.GuardarSiModificado(c.rebloquear, c.bloquear);
        EXPECT_FALSE(p.Modificado());
        EXPECT_EQ(EnUso(t.ruta), c.bloqueado) << c.rebloquear << c.bloquear;
        // Byte 10 is the low byte of the Opcion word, 0 once the false value is written.
        EXPECT_EQ(Bytes(t.ruta)[10], 0);
    }
}

TEST(clParcela, SinInicioNoTrabaja) {
    // Only the clock is needed; no file is touched.
    SistemaDePrueba sistema;
    clParcela p;
    EXPECT_FALSE(p.Inicializado());
    // GuardarArchivo's text lacks the "(clParcela)" suffix that the accessors below add.
    try {
        p.GuardarArchivo();
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), -2147170054);
        EXPECT_EQ(e.Descripcion(), "No Inicializado");
    }
    DescParcela d;
    // Every accessor and setter of the parcel's data throws the same error before Inicio.
    const std::function<void()> llamadas[] = {
        [&] { (void)p.Modificado(); },         [&] { (void)p.SoloConsulta(); },
        [&] { (void)p.Guardando(); },          [&] { (void)p.ArchivoParcela(); },
        [&] { (void)p.CarpetaParcela(); },     [&] { p.DatosGenerales(d); },
        [&] { p.GuardaDatosGenerales(d); },    [&] { (void)p.RefCatastral(); },
        [&] { (void)p.OpcionParcela(); },      [&] { p.OpcionParcela(true); },
        [&] { (void)p.FechaExpediente(); },    [&] { (void)p.HaySuperficiesGlobales(); },
        [&] { (void)p.SuperficiesDesfasadas(); }, [&] { p.SpfParcelaAGRef(1); },
        [&] { (void)p.Foto2(); },              [&] { p.Foto3("x"); },
    };
    for (const auto& f : llamadas) {
        try {
            f();
            ADD_FAILURE();
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), -2147170054);
            EXPECT_EQ(e.Descripcion(), "No Inicializado (clParcela)");
        }
    }
    p.CopiaDatosGenerales(d);  // these two work without Inicio
    p.MarcaSuperficiesDesfasadas();
}

// A failed save (the write failed, or the file's lock could not go with the
// new file) leaves the file as it was and the parcel modified, still holding
// the file's lock, with the reason in the error; a later save goes through
// under the same lock.
TEST(clParcela, GuardadoFallidoQuedaModificado) {
    // A path in the in-memory file system, where /crq is made as a folder in each case.
    const std::string ruta = "/crq/" + Referencia + ".par";
    struct Caso {
        bool bloqueo;  // the lock cannot go, rather than the write failing
        std::string texto;
    } casos[] = {
        {false, "Error de acceso a la ruta o el archivo: " + ruta + " (clParcela.GuardarArchivo)"},
        {true, "No se pudo conservar el bloqueo de " + ruta +
                   " durante el guardado. El archivo no se ha modificado. (clParcela.GuardarArchivo)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        SistemaDePrueba sistema;
        GuionAvisos avisos;
        ArchivosDePrueba fs;
        fs->Carpeta("/crq");
        DescParcela d = Descriptor(ruta);
        clParcela p;
        p.Inicio(d, nullptr, false);
        const std::string antes = fs->Contenido(ruta);
        (c.bloqueo ? fs->noLlevanBloqueo : fs->fallanEscrituras).insert(ruta);
        p.OpcionParcela(false);
        try {
            p.GuardarSiModificado(true, false);
            ADD_FAILURE();
        } catch (const ErrorSistema& e) {
            // Both causes give error 75 and differ only in the text.
            EXPECT_EQ(e.Numero(), 75);
            EXPECT_EQ(e.Descripcion(), c.texto);
        }
        EXPECT_TRUE(p.Modificado());
        // The save-in-progress flag is down again after the failure.
        EXPECT_FALSE(p.Guardando());
        EXPECT_EQ(fs->Contenido(ruta), antes);
        EXPECT_TRUE(EnUso(ruta)) << "the unsaved parcel keeps its file";
        // With both sets cleared, the next save succeeds.
        fs->fallanEscrituras.clear();
        fs->noLlevanBloqueo.clear();
        p.GuardarSiModificado(true, false);  // a later save goes through
        EXPECT_FALSE(p.Modificado());
        // Byte 10 now holds the false Opcion written by the later save.
        EXPECT_EQ(fs->Contenido(ruta)[10], 0);
        EXPECT_TRUE(EnUso(ruta));
    }
}

namespace {
// A file system whose reads fail with a full disk.
class ArchivosDiscoLleno : public ArchivosMemoria {
public:
    // Hands every read to the in-memory file system until lleno is set, then throws error 61 on
    // each open for reading.
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override {
        if (lleno) throw ErrorSistema(61, "Disco lleno");
        return ArchivosMemoria::AbreLectura(ruta);
    }
    // Stays off while the first parcel is made, so only the reads in the second Inicio fail.
    bool lleno = false;
};
}  // namespace

TEST(clParcela, DiscoLlenoBorraSoloLoQueCreo) {
    // With no earlier file, Inicio creates one, fails to read it and removes it again; a file that
    // was already there survives the failure.
    for (const bool existia : {false, true}) {
        SistemaDePrueba sistema;
        GuionAvisos avisos;
        ArchivosDiscoLleno fs;
        // Installed for one iteration and removed at its end, before fs is destroyed.
        InstalaArchivos(&fs);
        const std::string ruta = "/crq/x.par";
        fs.Carpeta("/crq");
        if (existia) {
            DescParcela d = Descriptor(ruta);
            clParcela p;
            // Creates the file; the object's end releases its lock before the failing Inicio.
            p.Inicio(d, nullptr, false);
        }
        fs.lleno = true;
        avisos->EsperaMensaje("Error 61: Disco lleno (clParcela.LeerArchivo) (clParcela.Inicio)");
        DescParcela d = Descriptor(ruta);
        clParcela p;
        EXPECT_THROW(p.Inicio(d, nullptr, false), ErrorSistema);
        EXPECT_EQ(fs.Hay(ruta), existia);
        InstalaArchivos(nullptr);
    }
}

TEST(clParcela, CompruebaArchivo) {
    Entorno t;
    CreaParcela(t.ruta);
    const std::string ajeno = t.carpeta / "ajeno.par";
    // The right length but all zero, which the check refuses as foreign.
    Escribe(ajeno, std::vector<std::uint8_t>(4064, 0));
    const std::string lectura = t.carpeta / "lectura.par";
    std::filesystem::copy_file(t.ruta, lectura);
    // A copy without the owner write bit, which the check reports as 1.
    std::filesystem::permissions(lectura, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);

    // estado is 2 for writable, 1 for read-only, 0 for missing and -1 for refused; mensaje holds
    // the expected notice, "" for none. The check accepts the reference regardless of case and
    // outer blanks, and normas 240 does not match the file's 15.
    struct Caso {
        std::string ruta, referencia;
        std::int16_t normas;
        std::int16_t estado;
        std::string mensaje;
    } casos[] = {
        {t.ruta, Referencia, 15, 2, ""},
        {t.ruta, " 1234567vk4713s ", 15, 2, ""},
        {lectura, Referencia, 15, 1, ""},
        {t.carpeta / "falta.par", Referencia, 15, 0, ""},
        {ajeno, Referencia, 15, -1, ""},
        {t.ruta, "9999999VK4713S", 15, -1,
         "Referencia catastral incorrecta en archivo " + t.ruta +
             "\nEsperada: 9999999VK4713S. En archivo: 1234567VK4713S."},
        {t.ruta, Referencia, 240, -1, "Normas inesperadas en archivo " + t.ruta},
    };
    for (const auto& c : casos) {
        if (!c.mensaje.empty()) t.avisos->EsperaMensaje(c.mensaje);
        DescParcela d;
        // A marker that shows failing checks leave the descriptor untouched.
        d.Texto10 = "sin tocar";
        clParcela p;
        EXPECT_EQ(p.CompruebaArchivo(c.ruta, c.referencia, c.normas, Familia, d), c.estado) << c.ruta;
        EXPECT_FALSE(p.Inicializado());
        // On success the descriptor receives the file's data, its path and the read-only state,
        // but no folder.
        if (c.estado > 0) {
            EXPECT_EQ(d.Texto10, "diez");
            EXPECT_EQ(d.ArchivoParcela, c.ruta);
            EXPECT_EQ(d.SoloConsulta, c.estado == 1);
            EXPECT_EQ(d.CarpetaParcela, "");
        } else {
            EXPECT_EQ(d.Texto10, "sin tocar");
        }
    }
    // Every expected notice was shown.
    EXPECT_TRUE(t.avisos->Agotado());

    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    DescParcela r;
    // On an initialized object, its own file, blanks aside, gives -3 and the parcel's data
    // including its folder.
    EXPECT_EQ(p.CompruebaArchivo(" " + t.ruta + " ", Referencia, 15, Familia, r), -3);
    EXPECT_EQ(r.RefCatastral, Referencia);
    EXPECT_EQ(r.CarpetaParcela, d.CarpetaParcela);
    DescParcela s;
    // Any other file gives -2 and fills nothing.
    EXPECT_EQ(p.CompruebaArchivo(lectura, Referencia, 15, Familia, s), -2);
    EXPECT_EQ(s.RefCatastral, "");
}

TEST(clParcela, GuardaDatosGenerales) {
    Entorno t;
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    DescParcela g;
    p.DatosGenerales(g);
    EXPECT_EQ(g.RefCatastral, Referencia);
    EXPECT_EQ(g.ExtensionParcela, (ExtensionSeis{}));  // not taken from the descriptor

    // The reference must match exactly (blanks aside) and the normas too.
    for (const auto& [ref, normas] : std::vector<std::pair<std::string, std::int16_t>>{
             {"1234567vk4713s", 15}, {Referencia, 240}, {"", 15}}) {
        // Each attempt also changes Texto10, showing that a refused call stores nothing. The three
        // refusals are a lower-case reference, normas 240 and an empty reference.
        DescParcela m = g;
        m.RefCatastral = ref;
        m.Normas = normas;
        m.Texto10 = "cambiado";
        try {
            p.GuardaDatosGenerales(m);
            ADD_FAILURE() << ref;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + 51457);
            EXPECT_EQ(e.Descripcion(), "Parcela no corresponde (clParcela.GuardaDatosGenerales)");
        }
    }
    // None of the refused calls marked the parcel.
    EXPECT_FALSE(p.Modificado());

    // Unchanged data still mark the parcel modified.
    DescParcela m = g;
    // Blanks around the reference are accepted.
    m.RefCatastral = "  " + Referencia + " ";
    p.GuardaDatosGenerales(m);
    EXPECT_TRUE(p.Modificado());

    // "ñ" everywhere; widths count characters.
    m.ExtensionParcela = {9, 9, 9, 9, 9, 9};
    // GuardaDatosGenerales does not store CodMun, so it reads back as 123.
    m.CodMun = 999;
    // Eleven ñ inside blanks are trimmed, then cut to ten characters.
    m.Texto10 = " ñññññññññññ ";
    m.Texto30 = std::string("año");
    // Fourteen Ñ are cut to thirteen.
    m.RefExpediente = "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑ";
    m.Foto2 = " foto_ñ.jpg ";
    // A name of 40 x and an ñ is cut to 36 x, and the type "ññ" is padded with blanks to five
    // characters.
    m.Vias[2] = {7, 99999, "ñ", "ññ", std::string(40, 'x') + "ñ"};
    m.Opcion = false;
    m.FechaExpediente = 46000.5;
    p.GuardaDatosGenerales(m);
    // Saves without keeping the lock; the data are then read back from the object.
    p.GuardarSiModificado(false, false);
    p.DatosGenerales(g);
    EXPECT_EQ(g.Texto10, "ññññññññññ");
    EXPECT_EQ(g.RefExpediente, "ÑÑÑÑÑÑÑÑÑÑÑÑÑ");
    EXPECT_EQ(g.Foto2, "foto_ñ.jpg");
    EXPECT_EQ(g.Vias[2].NombreVia, std::string(36, 'x'));
    EXPECT_EQ(g.Vias[2].TipoVia, "ññ   ");
    EXPECT_EQ(g.CodMun, 123);
    EXPECT_FALSE(g.Opcion);
    EXPECT_EQ(g.ExtensionParcela, (ExtensionSeis{}));

    int codigo = -1;
    const std::string v = Vuelca(t.ruta, codigo);
    EXPECT_EQ(codigo, 0) << v;
    EXPECT_NE(v.find("Texto10=ññññññññññ\n"), std::string::npos);
    // The dump drops the padding of the street type.
    EXPECT_NE(v.find("Via2=7|99999|ñ|ññ|" + std::string(36, 'x') + "\n"), std::string::npos);
    EXPECT_NE(v.find("FechaExpediente=46000.5\n"), std::string::npos);
}

TEST(clParcela, PropiedadesPequenas) {
    Entorno t;
    CreaParcela(t.ruta);
    auto b = Bytes(t.ruta);
    PonI16(b, 10, 7);       // Opcion: any value but 0 is a mark
    PonI32(b, 52, 0x80);    // Banderas: stale without surfaces
    Escribe(t.ruta, b);
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    DescParcela g;
    p.DatosGenerales(g);
    EXPECT_TRUE(g.Opcion);
    EXPECT_TRUE(p.OpcionParcela());
    // Flag 0x80 alone counts as neither global surfaces nor stale; staleness is reported only
    // together with 0x40.
    EXPECT_FALSE(p.HaySuperficiesGlobales());
    EXPECT_FALSE(p.SuperficiesDesfasadas());
    p.MarcaSuperficiesDesfasadas();  // no surfaces: nothing
    EXPECT_FALSE(p.Modificado());

    EXPECT_EQ(p.Foto1(), "f1.jpg");
    p.Foto1("  F1.JPG ");  // letter case alone: kept
    EXPECT_EQ(p.Foto1(), "f1.jpg");
    EXPECT_FALSE(p.Modificado());
    // Outer blanks are trimmed, and a real change marks the parcel.
    p.Foto2(" dos.jpg ");
    EXPECT_EQ(p.Foto2(), "dos.jpg");
    EXPECT_TRUE(p.Modificado());

    p.GuardarSiModificado(true, false);
    // After the save the parcel is unmodified, so only this call can mark it.
    p.OpcionParcela(true);  // the same value still marks it
    EXPECT_TRUE(p.Modificado());
    // FechaExpediente is the creation time, which is the test clock.
    EXPECT_DOUBLE_EQ(p.FechaExpediente(), t.sistema->fechaHora);
}

TEST(clParcela, MarcaSuperficiesDesfasadas) {
    Entorno t;
    CreaParcela(t.ruta);
    auto b = Bytes(t.ruta);
    // Sets 0x40, the global-surfaces flag.
    PonI32(b, 52, 0x40);
    Escribe(t.ruta, b);
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    EXPECT_TRUE(p.HaySuperficiesGlobales());
    EXPECT_FALSE(p.SuperficiesDesfasadas());
    p.MarcaSuperficiesDesfasadas();
    EXPECT_TRUE(p.SuperficiesDesfasadas());
    EXPECT_TRUE(p.Modificado());
    p.GuardarSiModificado(false, false);
    // 0x40 | 0x80 = 0xC0: the stale mark joins the surfaces flag and is saved.
    EXPECT_EQ(I32En(Bytes(t.ruta), 52), 0xC0);
}

// The lock and the unlock wait only for the file system: no time by default,
// their original pauses when the setting asks for them.
TEST(clParcela, EsperasDelBloqueoSegunElAjuste) {
    for (const bool red : {false, true}) {
        SCOPED_TRACE(red);
        Entorno t;
        AjustesMemoria aj;
        // Installs in-memory settings, removed before aj ends.
        InstalaAjustes(&aj);
        // The value "1" under this key turns the pauses on.
        if (red) aj.Guarda("Selvatro", "Instal", "EsperaArchivos", "1");
        {
            DescParcela d = Descriptor(t.ruta);
            clParcela p;
            p.Inicio(d, nullptr, false);  // lock: 0.2 s
            EXPECT_NEAR(t.sistema->esperado, red ? 0.2 : 0.0, 1e-6);
            t.sistema->esperado = 0;
            p.OpcionParcela(false);
            // Keeping the lock through the save costs no pause, in either mode.
            p.GuardarSiModificado(true, false);  // the lock is kept through the save
            EXPECT_NEAR(t.sistema->esperado, 0.0, 1e-6);
            p.OpcionParcela(true);
            p.GuardarSiModificado(false, false);  // unlock 0.4 s
            EXPECT_NEAR(t.sistema->esperado, red ? 0.4 : 0.0, 1e-6);
            t.sistema->esperado = 0;
            p.OpcionParcela(false);
            // Taking the lock again after an unlocked save costs the lock pause.
            p.GuardarSiModificado(false, true);  // lock 0.2 s
            EXPECT_NEAR(t.sistema->esperado, red ? 0.2 : 0.0, 1e-6);
            t.sistema->esperado = 0;
        }
        EXPECT_NEAR(t.sistema->esperado, red ? 0.4 : 0.0, 1e-6);  // unlock on destruction
        InstalaAjustes(nullptr);
    }
}
