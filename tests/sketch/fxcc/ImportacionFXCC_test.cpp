// The import state of a sketch exchange folder: its report and bar, the
// expediente reader on small ".ASC" files (DOS code page, CR LF) and the
// street list with the linear-entity file it writes, checked by eln.py.
#include "sketch/fxcc/ImportacionFXCC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/Sistema.h"
#include "tests/streets/ElnPython.h"
#include "tests/support/Pruebas.h"

namespace {

// Records the bar and every report line.
struct Oyente : OyenteCalculo {
    // Each Mensaje text is kept in arrival order, so a test can check which report lines appeared
    // and, through front(), which came first.
    std::vector<std::string> lineas;
    // BarValor values are truncated to int. The bar tests compare this list to see which values
    // the import passes on and which it drops.
    std::vector<int> barra;
    void Mensaje(const std::string& t) override { lineas.push_back(t); }
    void BarValor(double v) override { barra.push_back(static_cast<int>(v)); }
    // Whole-line match only. A message with extra text after it does not count, so the expected
    // strings must be exact.
    bool Tiene(const std::string& t) const { return std::find(lineas.begin(), lineas.end(), t) != lineas.end(); }
    // rfind(t, 0) == 0 is a prefix test: it is true when some line starts with t.
    bool Empieza(const std::string& t) const {
        for (const auto& l : lineas)
            if (l.rfind(t, 0) == 0) return true;
        return false;
    }
};

const std::string Ref = "1234567AB1234C";

// The lines of a good urban expediente of parcel Ref in Delegación 28, Municipio 79.
std::map<int, std::string> Lineas() {
    const char* l[] = {"2801", "MADRID", "079", "MADRID", "345", "CL", "MAYOR", "12", "B", "1234567", "AB1234C",
                       "DR", "346", "CL MENOR 3", "IZ", "0", "", "FD", "0", "", "500", "05/03/2019", "120.5",
                       "200", "0", "200", "2", "1", "PLANTA BAJA", "1", "A", "100", "2", "PLANTA PRIMERA", "0",
                       "EXPEDIENTE", "2019", "ABC123", "5"};
    std::map<int, std::string> m;
    // Keys start at 1 so that the cases can name an expediente line by its own number, as l[22]
    // for the date.
    for (int i = 0; i < static_cast<int>(std::size(l)); ++i) m[i + 1] = l[i];
    return m;
}

// Each test builds its own fixture, with a fresh folder, a fake system clock and a listener, so no
// case sees files or messages left by another.
struct Importacion {
    SistemaDePrueba sistema;
    CarpetaPrueba dir;
    Oyente oyente;
    ImportacionFXCC imp;
    explicit Importacion(std::int16_t normas = 15) {
        // The fake current time. When a date is rejected the parcel gets exactly this value, which
        // is why the date cases expect Fecha == 46368.5.
        sistema->fechaHora = 46368.5;
        // The listener must be attached before any read, or the messages of the first file are
        // lost.
        imp.Oyente(&oyente);
        imp.Normas = normas;
        imp.CodDel = 28;
        imp.CodMun = 79;
        // The trailing slash matters: GuardarELN appends the file name straight after it, as in
        // "fichero/FX28079.eln".
        imp.PathDatGen = dir / "DatGen/";
    }
    // Writes the expediente (lines up to `hasta`, all when 0) and reads it.
    ParcelaFXCC& Lee(const std::map<int, std::string>& lineas, int hasta = 0, const std::string& ref = Ref,
                     const std::string& nombre = "") {
        const std::string carpeta = dir / ref;
        std::filesystem::create_directories(carpeta);
        // Binary mode keeps the "\r\n" endings byte for byte on every platform. The file is named
        // after the reference unless `nombre` is given.
        std::ofstream f(carpeta + "/" + (nombre.empty() ? ref : nombre) + ".ASC", std::ios::binary);
        // With `hasta` the file stops after that line, which is how the truncated-file cases are
        // made.
        for (const auto& [n, t] : lineas)
            if (hasta == 0 || n <= hasta) f << t << "\r\n";
        f.close();
        // The parcel carries only its folder and reference. Everything else must come from
        // LeeArchivoASC, which takes the index of the entry just appended.
        ParcelaFXCC p;
        p.Carpeta = carpeta;
        p.RefCatastral = ref;
        imp.Parcelas.push_back(p);
        imp.LeeArchivoASC(imp.Parcelas.size() - 1);
        // A reference into imp.Parcelas. It stays valid only until the next push_back on that
        // vector, so each fixture reads one file per check.
        return imp.Parcelas.back();
    }
};

TEST(ArchivoASC, ExpedienteBienLeido) {
    Importacion i;
    const ParcelaFXCC& p = i.Lee(Lineas());
    // A well-formed file with no photos in its folder produces no report line at all. front() is
    // streamed only when the check fails, that is, when the list is not empty.
    EXPECT_TRUE(i.oyente.lineas.empty()) << i.oyente.lineas.front();
    EXPECT_EQ(p.Carpeta, i.dir / Ref);
    EXPECT_EQ(i.imp.CodGerencia, 1);
    EXPECT_EQ(i.imp.NombreMunicipio, "MADRID");
    EXPECT_EQ(p.Vias[0].Via, 345);
    EXPECT_EQ(p.Vias[0].Policia, 12);
    EXPECT_EQ(p.Vias[0].Duplicado, "B");
    EXPECT_EQ(p.Vias[1].Via, 346);
    EXPECT_EQ(p.Vias[1].TipoVia, "CL");
    EXPECT_EQ(p.Vias[1].NombreVia, "MENOR");
    EXPECT_EQ(p.Vias[1].Policia, 3);
    // IZ has code "0" and an empty text, so Via stays 0. Code 0 with a name would give 99999
    // instead.
    EXPECT_EQ(p.Vias[2].Via, 0);
    EXPECT_EQ(p.EscalaCaptura, 500);
    EXPECT_EQ(p.Fecha, DiasDesdeFecha(2019, 3, 5));
    EXPECT_EQ(p.SpfParcela, 120.5);
    EXPECT_EQ(p.NumPlantas, 2);
    // PrimeraPlanta is an index into imp.Plantas, not a floor number. It is -1 when the floor
    // count is rejected.
    EXPECT_EQ(p.PrimeraPlanta, 0);
    ASSERT_EQ(i.imp.Plantas.size(), 2u);
    EXPECT_EQ(i.imp.Plantas[1].Nombre, "PLANTA PRIMERA");
    EXPECT_EQ(i.imp.Plantas[1].Simboliza, 2);
    EXPECT_EQ(p.AñoExpediente, 2019);
    EXPECT_EQ(p.RefExpediente, "ABC123");
    EXPECT_EQ(p.EntidadColaboradora, 5);
    // Its own street is listed.
    ASSERT_EQ(i.imp.Vias.size(), 1u);
    EXPECT_EQ(i.imp.Vias[0].Via, 345);
}

TEST(ArchivoASC, CadaLineaMalaConSuMensajeYSuValor) {
    struct Caso {
        int linea;
        std::string texto;
        std::string mensaje;  // "" none
        std::function<bool(const ParcelaFXCC&)> valor;
        // Normas 240 is the rustic layout. In the first line-5 pair it turns the bad street code
        // from an error into a silent 99999.
        std::int16_t normas = 15;
    };
    const Caso casos[] = {
        {1, "29", "ERR: No se corresponde el código de Delegación: 29", nullptr},
        {3, "080", "ERR: No se corresponde el código de Municipio: 080", nullptr},
        // Code 0 stored; the street keeps its name, so it is known by name only.
        {5, "123456", "ERR: Código de vía incorrecto: 123456", [](auto& p) { return p.Vias[0].Via == 99999; }},
        {5, "123456", "", [](auto& p) { return p.Vias[0].Via == 99999; }, 240},
        {7, "", "ERR: Nombre de vía ausente", nullptr},
        {8, "10000", "ERR: Número de policía incorrecto: 10000", [](auto& p) { return p.Vias[0].Policia == 0; }},
        {10, "7654321", "ERR: No se corresponde REF.CAT.PARCELA: 7654321", nullptr},
        {11, "ab1234c", "", nullptr},
        {11, "XX", "ERR: No se corresponde REF.CAT.PLANO: XX", nullptr},
        {12, "XX", "ERR: Lindero no contiene DR", nullptr},
        {16, "100000", "ERR: Código de lindero IZ incorrecto: 100000", nullptr},
        {21, "-5", "ERR: Valor de escala de captura incorrecto: -5", [](auto& p) { return p.EscalaCaptura == 200; }},
        {22, "05/03/1950", "ERR: Valor de fecha incorrecto: 05/03/1950 (se carga la fecha actual)",
         [](auto& p) { return p.Fecha == 46368.5; }},
        {22, "01/01/2027", "ERR: Valor de fecha incorrecto: 01/01/2027 (se carga la fecha actual)", nullptr},
        {22, "05032019", "", [](auto& p) { return p.Fecha == DiasDesdeFecha(2019, 3, 5); }},
        {22, "050319", "", [](auto& p) { return p.Fecha == DiasDesdeFecha(2019, 3, 5); }},
        {22, "050399", "", [](auto& p) { return p.Fecha == DiasDesdeFecha(1999, 3, 5); }},
        {23, "-1", "ERR: Valor de spf. parcela incorrecto: -1", [](auto& p) { return p.SpfParcela == 0; }},
        {23, "1234567890", "", [](auto& p) { return p.SpfParcela == 1234567890; }},
        {24, "1234567890", "", [](auto& p) { return p.SpfSobreRasante == 1234567; }},
        {25, "-3", "ERR: Valor de spf. bajo rasante incorrecto: -3", nullptr},
        {27, "100", "ERR: Número de plantas significativas incorrecto: 100",
         [](auto& p) { return p.NumPlantas == 0 && p.PrimeraPlanta == -1; }},
        {28, "0", "ERR: PS1: Número de plantas que simboliza incorrecto: 0", nullptr},
        {29, "", "ERR: PS1: Nombre de planta incorrecto", nullptr},
        {37, "0", "ERR: Año del expediente incorrecto: 0", [](auto& p) { return p.AñoExpediente == 0; }},
        {39, "1000", "ERR: Ent.Col. del expediente incorrecta: 1000", nullptr},
        {36, "EXPEDIENTES", "ERR: No se encontró EXPEDIENTE", [](auto& p) { return !p.Carpeta.empty(); }},
    };
    for (const Caso& c : casos) {
        Importacion i(c.normas);
        auto l = Lineas();
        if (c.normas == 240) l[10] = "1234C", l[11] = "1234567AB";  // parcel and polygon of the reference
        l[c.linea] = c.texto;
        const ParcelaFXCC& p = i.Lee(l);
        if (c.mensaje.empty()) {
            // front() runs only when the check fails, which is exactly when lineas is not empty.
            EXPECT_TRUE(i.oyente.lineas.empty()) << c.linea << " " << c.texto << ": " << i.oyente.lineas.front();
        } else {
            EXPECT_TRUE(i.oyente.Tiene(c.mensaje)) << c.linea << " " << c.texto;
        }
        if (c.valor) {
            EXPECT_TRUE(c.valor(p)) << c.linea << " " << c.texto;
        }
    }
}

// With Superf9, a ten-digit above-ground surface keeps its first nine figures, 123456789. By
// default it keeps seven, 1234567, as in the line-24 case above.
TEST(ArchivoASC, SuperficiesDeNueveCifras) {
    Importacion i;
    i.imp.Superf9 = true;
    auto l = Lineas();
    l[24] = "1234567890";
    EXPECT_EQ(i.Lee(l).SpfSobreRasante, 123456789);
}

// A bad use count on the second floor keeps both floors and the parcel. Only the expediente fields
// (year, reference) are left unread.
TEST(ArchivoASC, UsosMalosGuardanLasPlantasSinExpediente) {
    Importacion i;
    auto l = Lineas();
    l[35] = "-3";
    const ParcelaFXCC& p = i.Lee(l);
    EXPECT_TRUE(i.oyente.Tiene("ERR: PS2: Número de usos registrado incorrecto: -3"));
    EXPECT_TRUE(i.oyente.Tiene("ERR: No se pueden cargar los datos del expediente"));
    EXPECT_EQ(p.NumPlantas, 2);
    EXPECT_EQ(i.imp.Plantas.size(), 2u);
    EXPECT_EQ(p.AñoExpediente, 0);
    EXPECT_EQ(p.RefExpediente, "");
    EXPECT_FALSE(p.Carpeta.empty());
}

// An empty code with a name gives 99999. Type, number and letter are dropped, and 99999 never
// enters the street list.
TEST(ArchivoASC, CalleConNombreSinCodigo) {
    Importacion i;
    auto l = Lineas();
    l[5] = "";
    const ParcelaFXCC& p = i.Lee(l);
    EXPECT_EQ(p.Vias[0].Via, 99999);
    EXPECT_EQ(p.Vias[0].Policia, 0);
    EXPECT_EQ(p.Vias[0].TipoVia, "");
    EXPECT_EQ(p.Vias[0].Duplicado, "");
    EXPECT_TRUE(i.imp.Vias.empty());
}

TEST(ArchivoASC, TextosDOS) {
    Importacion i;
    auto l = Lineas();
    // Bytes 0xA5 and 0xA2 are Ñ and ó in the DOS code page. They must come back as UTF-8 text.
    l[4] = "M\xA5ORA";  // DOS Ñ
    l[29] = "S\xA2TANO";  // DOS ó
    const ParcelaFXCC& p = i.Lee(l);
    EXPECT_EQ(i.imp.NombreMunicipio, "MÑORA");
    EXPECT_EQ(i.imp.Plantas[p.PrimeraPlanta].Nombre, "SóTANO");
}

TEST(ArchivoASC, FotosYNombreDelArchivo) {
    Importacion i;
    std::filesystem::create_directories(i.dir / Ref);
    // Five files are written. The report expects three, listed in name order, and "e.jpg" is not
    // among them.
    for (const char* f : {"e.jpg", "B.JPG", "A.JPG", "D.JPG", "C.JPG"}) std::ofstream(i.dir / Ref + "/" + f) << "x";
    const ParcelaFXCC& p = i.Lee(Lineas());
    EXPECT_TRUE(i.oyente.Tiene("** Fotos: 3  A.JPG B.JPG C.JPG"));
    EXPECT_EQ(p.Fotos[2], "C.JPG");
    // Two levels: the name of the sheet's first 7 characters.
    Importacion d;
    // With two levels, a file named after the first seven characters of Ref ("1234567") is
    // accepted, and it raises no message.
    const ParcelaFXCC& q = d.Lee(Lineas(), 0, Ref, "1234567");
    EXPECT_FALSE(q.Carpeta.empty());
    EXPECT_TRUE(d.oyente.lineas.empty());
    // One level: only the whole reference.
    Importacion u;
    // With UnNivel only "<Ref>.ASC" is looked for. The error names that path and the parcel's
    // folder is cleared.
    u.imp.UnNivel = true;
    const ParcelaFXCC& r = u.Lee(Lineas(), 0, Ref, "1234567");
    EXPECT_TRUE(r.Carpeta.empty());
    EXPECT_TRUE(u.oyente.Tiene("ERR: No se encontró " + u.dir / Ref + "/" + Ref + ".ASC"));
}

TEST(ArchivoASC, FormasDeFecha) {
    // The date of the case as technicians write it: the parcel is read with
    // that date, or the file is not read at all (never another date).
    struct Caso {
        const char* texto;
        // Fecha 0 marks a text that makes the whole file unreadable, as opposed to a readable date
        // out of range, which is replaced by the clock.
        double fecha;  // 0: the file cannot be read
    };
    const double d = DiasDesdeFecha(2019, 3, 5);
    const Caso casos[] = {
        {"05/03/2019", d}, {"5/3/2019", d},   {"05/03/19", d},   {"05-03-2019", d},
        {"05.03.2019", d}, {" 05-03-2019 ", d}, {"05032019", d},  {"050319", d},
        {"29.02.2020", DiasDesdeFecha(2020, 2, 29)}, {"31-12-1999", DiasDesdeFecha(1999, 12, 31)},
        // "-" or "." in place of "/": one or two figures of day and month, two or four of year.
        {"5-3-2019", d}, {"5-03-2019", d}, {"05-3-2019", d}, {"05-03-19", d}, {"5.3.2019", d},
        {"05.03.19", d}, {"5.3.19", d}, {"05-03-99", DiasDesdeFecha(1999, 3, 5)},
        {"05-03/2019", 0}, {"05.03-2019", 0}, {"2019-03-05", 0}, {"30-02-2019", 0},
        {"29.02.2019", 0}, {"05-13-2019", 0}, {"aa-bb-cccc", 0}, {"05_03_2019", 0},
        {"5-3.2019", 0}, {"5-3-2019-", 0}, {"5--2019", 0}, {"5.3", 0}, {"5-3-20-19", 0},
        {"30-2-19", 0}, {"005-3-2019", 0},
    };
    for (const Caso& c : casos) {
        Importacion i;
        auto l = Lineas();
        l[22] = c.texto;
        const ParcelaFXCC& p = i.Lee(l);
        // A failed read clears Carpeta and reports "No se pudo leer" with the full path of the
        // file.
        if (c.fecha == 0) {
            EXPECT_TRUE(p.Carpeta.empty()) << c.texto;
            EXPECT_TRUE(i.oyente.Tiene("ERR: No se pudo leer " + i.dir / Ref + "/" + Ref + ".ASC")) << c.texto;
        } else {
            EXPECT_FALSE(p.Carpeta.empty()) << c.texto;
            EXPECT_EQ(p.Fecha, c.fecha) << c.texto;
            // front() is streamed only on failure, that is, when some message was written.
            EXPECT_TRUE(i.oyente.lineas.empty()) << c.texto << ": " << i.oyente.lineas.front();
        }
    }
}

TEST(ArchivoASC, ArchivosQueNoSeLeen) {
    struct Caso {
        const char* nombre;
        std::function<void(std::map<int, std::string>&)> cambio;
        // 0 writes the whole file; otherwise the file ends after that line.
        int hasta = 0;
    };
    const Caso casos[] = {
        {"acaba en la línea 20", [](auto&) {}, 20},
        {"Gerencia 40000", [](auto& l) { l[1] = "2840000"; }},
        {"más de 32 bits", [](auto& l) { l[8] = "99999999999"; }},
        {"fecha que no es fecha", [](auto& l) { l[22] = "ayer"; }},
        {"30 de febrero", [](auto& l) { l[22] = "30/02/2019"; }},
        {"línea de 5000 caracteres", [](auto& l) { l[14] = std::string(5000, 'A'); }},
        {"10000 usos que faltan", [](auto& l) { l[30] = "9999"; }},
    };
    for (const Caso& c : casos) {
        Importacion i;
        auto l = Lineas();
        c.cambio(l);
        const ParcelaFXCC& p = i.Lee(l, c.hasta);
        EXPECT_TRUE(p.Carpeta.empty()) << c.nombre;
        EXPECT_TRUE(i.oyente.Tiene("ERR: No se pudo leer " + i.dir / Ref + "/" + Ref + ".ASC")) << c.nombre;
    }
    // A file that ends inside the floors: the parcel counts the floors appended.
    Importacion f;
    auto pl = Lineas();
    pl[27] = "4";
    const ParcelaFXCC& q = f.Lee(pl, 35);
    EXPECT_TRUE(q.Carpeta.empty());
    EXPECT_EQ(q.NumPlantas, 2);
    EXPECT_EQ(f.imp.Plantas.size(), 2u);
    // Binary bytes and NULs: read as text, never a crash.
    Importacion b;
    auto l = Lineas();
    l[2] = std::string("\0\x01\xFF\xFE", 4);
    l[14] = std::string("\0\0\0", 3);
    b.Lee(l);
    EXPECT_FALSE(b.imp.Parcelas.back().Carpeta.empty());
}

// ---- Streets ----

TEST(ViasFXCC, AnalizaElTextoDeUnLindero) {
    struct Caso {
        std::int32_t codigo;
        std::string texto;
        std::int32_t via;
        std::string tipo, nombre, letra;
        std::int16_t policia;
    };
    // Traced examples: "CL MAYOR 12 B" gives type CL, number 12 and letter B. "OLIVO 28 DE
    // FEBRERO" keeps OLIVO, 28 and the letter D. A code outside 0..99999, such as 100000 or -1,
    // gives Via 0 and nothing parsed. Code 0 with a name gives 99999 and keeps only the name.
    const Caso casos[] = {
        {345, "CL MAYOR 12 B", 345, "CL", "MAYOR", "B", 12},
        {345, "CALLE MAYOR", 345, "CA", "LLE MAYOR", "", 0},
        {345, "OLMOS 5", 345, "", "OLMOS", "", 5},
        {345, "OLIVO 28 DE FEBRERO", 345, "", "OLIVO", "D", 28},
        {0, "CL MAYOR 3", 99999, "", "MAYOR", "", 0},
        {100000, "CL MAYOR", 0, "", "", "", 0},
        {-1, "CL MAYOR", 0, "", "", "", 0},
        {7, "  ", 7, "", "", "", 0},
        {7, "CL", 7, "", "CL", "", 0},
        {7, "CL 123456", 7, "CL", "", "", 0},
    };
    ImportacionFXCC imp;
    for (const Caso& c : casos) {
        std::string t = c.texto;
        DatVia v;
        imp.AnalizaViaFXCC(c.codigo, t, v);
        EXPECT_EQ(v.Via, c.via) << c.texto;
        EXPECT_EQ(v.TipoVia, c.tipo) << c.texto;
        EXPECT_EQ(v.NombreVia, c.nombre) << c.texto;
        EXPECT_EQ(v.Duplicado, c.letra) << c.texto;
        EXPECT_EQ(v.Policia, c.policia) << c.texto;
    }
}

TEST(ViasFXCC, UnaPorCodigoYLaPrimeraConNombreSeQueda) {
    ImportacionFXCC imp;
    auto via = [](std::int32_t c, const std::string& n) {
        DatVia v;
        v.Via = c;
        v.NombreVia = n;
        return v;
    };
    // One entry per code. The first non-empty name fills the code's entry ("SOL" over ""), and a
    // later "LUNA" is ignored. Codes 99999 and 0 are never listed.
    imp.AñadeViaFXCC(via(5, ""));
    imp.AñadeViaFXCC(via(5, "SOL"));
    imp.AñadeViaFXCC(via(5, "LUNA"));
    imp.AñadeViaFXCC(via(99999, "X"));
    imp.AñadeViaFXCC(via(0, "X"));
    ASSERT_EQ(imp.Vias.size(), 1u);
    EXPECT_EQ(imp.Vias[0].NombreVia, "SOL");
}

TEST(ViasFXCC, ArchivoELNNuncaReemplazaUnoQueHay) {
    Importacion i;
    // Seventy streets, codes 1001 to 1070, so the file holds more than one small block.
    for (int k = 1; k <= 70; ++k) {
        DatVia v;
        v.Via = 1000 + k;
        v.TipoVia = "CL";
        v.NombreVia = "CALLE " + std::to_string(k);
        i.imp.AñadeViaFXCC(v);
    }
    i.imp.GuardarELN();
    const std::string eln = i.dir / "DatGen/FX28079.eln";
    EXPECT_EQ(i.imp.ArchivoELN(), eln);
    // The written file is checked and dumped by the separate eln.py. Its fields are compared with
    // what 70 entries must give, the last index being 69.
    CompruebaEln(eln);
    const std::string volcado = EjecutaEln("dump", eln);
    for (const char* campo : {"\"ultimo\": 69", "\"capacidad\": 126", "\"superior\": 127", "\"bloque\": 12288",
                              "\"CodigoEje\": \"377\"", "\"NombreVia\": \"CALLE 70\""})
        EXPECT_NE(volcado.find(campo), std::string::npos) << campo;
    EXPECT_TRUE(i.oyente.Tiene("Número de vías: 70"));
    // Each street is reported with its code padded to five figures and its type in a fixed-width
    // column.
    EXPECT_TRUE(i.oyente.Tiene("01001 CL    CALLE 1"));
    EXPECT_TRUE(i.oyente.Tiene("\r\nArchivo destino de Entidades Lineales: " + eln));
    // An existing file is never overwritten. Each further save adds "_2", then "_3", to the name.
    i.imp.GuardarELN();
    EXPECT_EQ(i.imp.ArchivoELN(), i.dir / "DatGen/FX28079_2.eln");
    i.imp.GuardarELN();
    EXPECT_EQ(i.imp.ArchivoELN(), i.dir / "DatGen/FX28079_3.eln");
    CompruebaEln(i.imp.ArchivoELN());
}

TEST(ViasFXCC, SinViasOSinDondeEscribir) {
    Importacion i;
    i.imp.GuardarELN();
    EXPECT_TRUE(i.oyente.Tiene("Número de vías: 0"));
    // With no streets nothing is written, and the DatGen folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(i.dir / "DatGen"));
    // DatGen through a regular file: reported, nothing written.
    std::ofstream(i.dir / "fichero") << "x";
    // A path through a regular file cannot become a folder. The error is reported and ArchivoELN()
    // stays empty.
    i.imp.PathDatGen = i.dir / "fichero/";
    DatVia v;
    v.Via = 5;
    v.NombreVia = "SOL";
    i.imp.AñadeViaFXCC(v);
    i.imp.GuardarELN();
    EXPECT_TRUE(i.oyente.Tiene("ERR: No se pudo escribir " + i.dir / "fichero/FX28079.eln"));
    EXPECT_EQ(i.imp.ArchivoELN(), "");
}

// ---- Report and bar ----

TEST(InformeFXCC, BarraYTextoVivo) {
    Importacion i;
    ASSERT_TRUE(i.imp.AbreInforme());
    // With a 0-0 range, value 0 is still passed on once.
    i.imp.PBarInicio("Leyendo", 0, 0);
    i.imp.PBarValor(0);
    EXPECT_EQ(i.oyente.barra, (std::vector<int>{0}));
    i.imp.PBarInicio("", 0, 1000);
    i.oyente.barra.clear();
    for (double v : {500.0, 510.0, 516.0, 999.0, -999999999999.5}) i.imp.PBarValor(v);
    // From 500, 510 is not passed on but 516 is. The last value reaches the listener as 1000, the
    // top of the range.
    EXPECT_EQ(i.oyente.barra, (std::vector<int>{500, 516, 999, 1000}));
    i.imp.PBarFinal();
    // After PBarFinal, values are no longer passed on.
    i.imp.PBarValor(300);
    EXPECT_EQ(i.oyente.barra.size(), 4u);
    // The live text: the caption between empty lines.
    EXPECT_EQ(i.imp.TextoInforme(), "\r\nLeyendo\r\n\r\n");
    for (int k = 0; k < 3; ++k) i.imp.Informa(std::string(98, 'a' + k));
    // A live text of 30 000 characters keeps its last 10 000 before the next line.
    i.imp.IniciarInforme(std::string(29998, 'x'));
    i.imp.Informa("última");
    EXPECT_EQ(i.imp.TextoInforme(), std::string(9998, 'x') + "\r\núltima\r\n");
    i.imp.CierraInforme();
    std::ifstream f(i.imp.RutaInforme(), std::ios::binary);
    const std::string archivo((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(archivo.find("Leyendo"), std::string::npos);
    // Every line, "última" in code page 1252; never the caption.
    EXPECT_EQ(archivo, std::string(98, 'a') + "\r\n" + std::string(98, 'b') + "\r\n" + std::string(98, 'c') +
                           "\r\n\xFAltima\r\n");
    std::filesystem::remove(i.imp.RutaInforme());
}

}  // namespace

namespace {

// ---- Folders made by the independent builder ----

std::string Fxcc(const std::string& argumentos) {
    // The builder script is found relative to the test data folder. The result is "OK" or the
    // failing command, so the assertion message shows what ran.
    const std::string orden = "/usr/bin/python3 '" + std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/fxcc.py' " + argumentos;
    return std::system(orden.c_str()) == 0 ? "OK" : "fallo: " + orden;
}

TEST(ArchivoASC, CarpetasDelConstructorIndependiente) {
    struct Caso {
        const char* disposicion;
        std::int16_t normas;
        const char* carpeta;  // of the parcel, inside the exchange folder
    };
    // Three layouts of the same Ref: the whole reference as one folder (urbana1), the two halves
    // nested 7 + 7 (urbana2), and the 9 + 5 rustic split read under normas 240.
    for (const Caso& c : {Caso{"urbana1", 15, Ref.c_str()}, Caso{"urbana2", 15, "AB1234C/1234567"},
                          Caso{"rustica", 240, "1234567AB/1234C"}}) {
        Importacion i(c.normas);
        // Only urbana1 is read with UnNivel, where the whole reference is the folder.
        i.imp.UnNivel = std::string(c.disposicion) == "urbana1";
        const std::string spec = i.dir / "spec.json", fx = i.dir / "28079";
        // The spec gives a municipality name with Ñ, a DR street with a letter, and two floors,
        // the second simboliza 2, with two photos.
        std::ofstream(spec) << R"({"disposicion": ")" << c.disposicion << R"(", "parcelas": [{"ref": ")" << Ref
                            << R"(", "campos": {"NombreMunicipio": "MÑORA", "CodigoDR": "346", "ViaDR": "CL MENOR 3 B"},
            "plantas": [{"nombre": "PLANTA BAJA", "usos": [["A", "100"]]}, {"simboliza": 2, "nombre": "Sótano"}],
            "fotos": 2}]})";
        ASSERT_EQ(Fxcc("build '" + spec + "' '" + fx + "'"), "OK");
        ParcelaFXCC p;
        p.Carpeta = fx + "/" + c.carpeta;
        p.RefCatastral = Ref;
        i.imp.Parcelas.push_back(p);
        i.imp.LeeArchivoASC(0);
        const ParcelaFXCC& r = i.imp.Parcelas[0];
        EXPECT_EQ(r.Carpeta, p.Carpeta) << c.disposicion;
        // The photo line is the only message, so the builder's files pass every check the reader
        // makes.
        EXPECT_EQ(i.oyente.lineas, (std::vector<std::string>{"** Fotos: 2  F1.JPG F2.JPG "})) << c.disposicion;
        EXPECT_EQ(i.imp.NombreMunicipio, "MÑORA");
        EXPECT_EQ(r.Vias[1].Via, 346);
        // The letter B at the end of the DR text becomes Duplicado.
        EXPECT_EQ(r.Vias[1].Duplicado, "B");
        ASSERT_EQ(r.NumPlantas, 2);
        EXPECT_EQ(i.imp.Plantas[1].Nombre, "Sótano");
        EXPECT_EQ(i.imp.Plantas[1].Simboliza, 2);
        EXPECT_EQ(r.EntidadColaboradora, 1);
    }
}

}  // namespace
