// Marking by text and by the list of references, the named points, and the
// selection flags and commands.
#include <random>

#include "tests/support/DocumentoPrueba.h"

using A = AccesoDocumento;
using Ids = std::vector<std::int32_t>;

namespace {

// Lists the Ids whose records carry the mark bit, as ConBit gives them; the expected lists below
// are written in the order the elements were added.
Ids Marcados(DocumentoPrueba& d) { return d.ConBit(EstadoMarcado); }

// A centroid of a cadastral style with its record fields set as stored.
std::int32_t Centroide(DocumentoPrueba& d, const std::string& codigo, std::int16_t estilo) {
    // A type 303 text whose code style is passed on; the reference searches ignore its place and
    // its label "C" and read the Largo fields and the name or attribute entries that each test
    // sets afterwards.
    return d.Texto(codigo, 303, 0, 0, "C", 10, 0, estilo);
}

}  // namespace

// The cases show what each search type looks at: 3 matches labels and elevation values as text, 5
// also matches centroid references, 7 matches numbers held in the records' Largo fields, 4 matches
// centroid keys and attribute texts, and 9 finds nothing.
TEST(BusquedasMarcas, PorTextoSegunElTipoDeBusqueda) {
    DocumentoPrueba d;
    d.Codigo("ROT", 301);
    d.Codigo("COTA", 302);
    d.Codigo("L3D", 203);
    d.Codigo("L2D", 201);
    d.Codigo("URB", 303, EnPantalla, 1140);
    d.Codigo("SIM", 101);
    const std::int32_t a12b = d.Texto("ROT", 301, 0, 0, "a12b");
    d.Texto("ROT", 301, 0, 0, "a1 2");  // never found by 12
    const std::int32_t xabcy = d.Texto("ROT", 301, 0, 0, "XABCY");
    const std::int32_t cota = d.Cota("COTA", 0, 0, 312.45);
    const std::int32_t l3d0 = d.Linea3("L3D", 203, {{0, 0, 0}, {1, 1, 0}});
    const std::int32_t l2d = d.Linea("L2D", 201, {{0, 0}, {1, 1}});
    const std::int32_t l3d12 = d.Linea3("L3D", 203, {{0, 0, 0}, {1, 1, 0}});
    const std::int32_t urb = Centroide(d, "URB", 1140);
    const std::int32_t sim = d.Simbolo("SIM", 0, 0);
    // Values for the type 7 cases: "0" must find l3d0 and the centroid, through its street 0, but
    // not l2d, although l2d also holds 0 in Largo1; "12" must find l2d through Largo3 and l3d12
    // through Largo1.
    d.Reg(l3d0).Largo1 = 0;
    d.Reg(l2d).Largo1 = 0;
    d.Reg(l2d).Largo3 = 12;    // a coincident entity
    d.Reg(l3d12).Largo1 = 12;
    RegElemento& ru = d.Reg(urb);
    ru.Largo4 = 0;              // street 0
    ru.Largo2 = 123;            // block
    ru.Largo3 = 5;              // parcel
    // The sheet goes into a fresh entry of the names table, and Largo1 keeps its index; type 4
    // matches it in capitals ("AB12") and in the key "0012305", built as street 0 → "00", block
    // 123 → "123", parcel 5 → "05".
    ru.Largo1 = A::Nombres(*d).TomaEntrada();
    A::Nombres(*d).Datos[static_cast<std::size_t>(ru.Largo1)] = "ab12";
    // The symbol points at this attribute through Ultimo, the table's last entry; type 4 must find
    // it by "piedra" and type 3 must not.
    A::Atributos(*d).Datos[static_cast<std::size_t>(A::Atributos(*d).TomaEntrada())] = "Muro de piedra";
    d.Reg(sim).TxtAtrTextual = A::Atributos(*d).Ultimo;

    struct Caso {
        std::string texto;
        std::int16_t tipo;
        Ids esperados;
    } casos[] = {
        {"12", 3, {a12b, cota}},
        {" abc ", 3, {xabcy}},
        {"12", 5, {a12b, cota, urb}},  // also in the centroid's reference
        {"0", 7, {l3d0, urb}},
        {"12", 7, {l2d, l3d12}},
        {"12A", 7, {}},
        {"0012305", 4, {urb}},
        {"AB12", 4, {urb}},
        {"piedra", 4, {sim}},
        {"piedra", 3, {}},
        {"12", 9, {}},
        {"", 5, {}},
    };
    for (const Caso& c : casos) {
        // Two elements are marked before every search so the comparison shows that a search drops
        // marks it did not set.
        for (std::int32_t id : {a12b, sim}) d.Reg(id).Estado |= EstadoMarcado;  // cleared by any search
        std::string texto = c.texto;
        const std::int32_t n = d->MarcaPorTexto(texto, c.tipo);
        EXPECT_EQ(n, static_cast<std::int32_t>(c.esperados.size())) << c.texto << " " << c.tipo;
        if (c.texto.empty()) continue;  // nothing changed
        EXPECT_EQ(Marcados(d), c.esperados) << c.texto << " " << c.tipo;
        EXPECT_EQ(d->HayMarcas(), n > 0);
        if (n > 0) {
            // After a successful search the current element is the first marked one in walk order.
            EXPECT_EQ(d.IdActual(), c.esperados.front());
        }
    }
    // MarcaPorTexto takes the text by reference and leaves it trimmed and in capitals: "  abc "
    // becomes "ABC".
    std::string texto = "  abc ";
    d->MarcaPorTexto(texto, 3);
    EXPECT_EQ(texto, "ABC");
    // The public wrapper works on a copy.
    const std::string original = " abc";
    EXPECT_EQ(d->BuscaTexto(original, 3), 1);
    EXPECT_EQ(original, " abc");
    // Nothing while the codes are being edited.
    d->FijaEdicionCodigos(true);
    EXPECT_EQ(d->BuscaTexto("ABC", 3), 0);
    // Besides returning 0, the search leaves the marks of the previous search on xabcy.
    EXPECT_EQ(Marcados(d), Ids{xabcy});
}

TEST(BusquedasMarcas, SoloSeMarcanLosMostrados) {
    DocumentoPrueba d;
    d.Codigo("OCULTO", 201, Sel1);
    d.Codigo("VISIBLE", 201);
    d.Codigo("ROTOCULTO", 301, Sel1);
    // l's own code is hidden but it has a visible coincident code, so only l can be marked; sola
    // and the label have hidden codes only.
    const std::int32_t l = d.Linea("OCULTO", 201, {{0, 0}, {1, 1}}, {"VISIBLE"});
    const std::int32_t sola = d.Linea("OCULTO", 201, {{0, 0}, {1, 1}});
    d.Texto("ROTOCULTO", 301, 0, 0, "X7");
    d.Reg(l).Largo2 = 7;
    d.Reg(sola).Largo2 = 7;
    // Type 7 with "7" finds the value 7 set in Largo2 of both lines, yet only the shown one
    // counts.
    EXPECT_EQ(d->BuscaTexto("7", 7), 1);
    EXPECT_EQ(Marcados(d), Ids{l});
    EXPECT_EQ(d->BuscaTexto("X7", 3), 0);
}

TEST(BusquedasMarcas, ReferenciasDeCentroides) {
    DocumentoPrueba d;
    d.Codigo("URB", 303, EnPantalla, 1140);
    d.Codigo("DIS", 303, EnPantalla, 1230);
    d.Codigo("RUS", 303, EnPantalla, 1330);
    d.Codigo("MUC", 303, EnPantalla, 1540);
    d.Codigo("GEN", 303, EnPantalla, 0);
    const std::int32_t urb = Centroide(d, "URB", 1140);
    const std::int32_t urb400 = Centroide(d, "URB", 1140);
    const std::int32_t dis = Centroide(d, "DIS", 1230);
    const std::int32_t rus = Centroide(d, "RUS", 1330);
    const std::int32_t gen13 = Centroide(d, "GEN", 0);
    const std::int32_t gen14 = Centroide(d, "GEN", 0);
    // Gives a centroid its block (Largo2), its parcel (Largo3) and a new names entry holding its
    // sheet, with the entry's index in Largo1.
    auto fija = [&](std::int32_t id, std::int32_t l2, std::int32_t l3, const std::string& hoja) {
        RegElemento& r = d.Reg(id);
        r.Largo2 = l2;
        r.Largo3 = l3;
        r.Largo1 = A::Nombres(*d).TomaEntrada();
        A::Nombres(*d).Datos[static_cast<std::size_t>(r.Largo1)] = hoja;
    };
    auto atributo = [&](std::int32_t id, const std::string& texto) {
        d.Reg(id).TxtAtrTextual = A::Atributos(*d).TomaEntrada();
        A::Atributos(*d).Datos[static_cast<std::size_t>(d.Reg(id).TxtAtrTextual)] = texto;
    };
    fija(urb, 123, 5, "ab12");
    fija(urb400, 7, 400, "AB12");   // parcel out of range: written as 00
    fija(dis, 4, 56, "H1");
    // Two letters packed in one field: 'Q' in the high byte and 'R' in the low byte; the DIS key
    // begins with them ("QR04056     H1").
    d.Reg(dis).Entero3 = static_cast<std::int16_t>('Q' * 256 + 'R');
    fija(rus, 12, 345, "");
    d.Reg(rus).Entero1 = 3;
    d.Reg(rus).Entero2 = 4;
    atributo(gen13, "1234567890abc");    // 13 characters: its last 8 against the keys' last 8
    atributo(gen14, "12345678901234X");  // cut to 14

    struct Caso {
        std::string texto;
        Ids esperados;
    } porTexto[] = {
        {"0012305   AB12", {urb}},
        {"0000700   AB12", {urb400}},
        {"QR04056     H1", {dis}},
        {"0030401200345", {rus}},
    };
    // Each key of a different style marks exactly its own centroid, so the styles' key layouts
    // never collide here.
    for (const Caso& c : porTexto) {
        EXPECT_EQ(d->BuscaTexto(c.texto, 4), static_cast<std::int32_t>(c.esperados.size())) << c.texto;
        EXPECT_EQ(Marcados(d), c.esperados) << c.texto;
    }

    // The list of references: empty finds nothing and clears the marks.
    EXPECT_EQ(d->BuscaSiguienteTexto(), 0);
    EXPECT_EQ(Marcados(d), Ids{});
    auto entrada = [](const std::string& a, const std::string& b) {
        clDat::RegReferencia r;
        r.Mitad1 = a;
        r.Mitad2 = b;
        return r;
    };
    // Each entry is a key split in two halves; the comments give the form the halves take once
    // loaded.
    const std::vector<clDat::RegReferencia> lista = {
        entrada("0012305", "  ab12 "),  // stored "0012305" + "AB12   ": not the centroid's form
        entrada("QR04056", "00H1"),
        entrada("9999990", "1200345"),  // the key ends in 01200345
        entrada("ZZZZZZ6", "7890abc"),  // the key ends in 67890ABC
        entrada("1234567", "8901234"),
    };
    // The count says how many entries to load; the caller's vector is only read.
    d->CargaListaRefCat(5, lista);
    EXPECT_EQ(lista[0].Mitad2, "  ab12 ");  // the caller's entries are left as they were
    // A lookup with false compares a whole key, with true only the last 8 characters: "01200345"
    // is found only the second way.
    EXPECT_TRUE(d->EstaEnListaNombres("0012305ab12   ", false));
    EXPECT_TRUE(d->EstaEnListaNombres("01200345", true));
    EXPECT_FALSE(d->EstaEnListaNombres("01200345", false));
    // The loaded list marks rus and both generic centroids; urb is missed because the list holds
    // its sheet left-aligned while the centroid's key has it right-aligned. The current element
    // becomes rus, the first marked.
    EXPECT_EQ(d->BuscaSiguienteTexto(), 3);
    EXPECT_EQ(Marcados(d), (Ids{rus, gen13, gen14}));
    EXPECT_EQ(d.IdActual(), rus);
    EXPECT_TRUE(d->HayMarcas());
    // A negative count empties the list; 3 loads the first three entries, which hold the key
    // ending in 01200345.
    d->CargaListaRefCat(-4, lista);
    EXPECT_FALSE(d->EstaEnListaNombres("01200345", true));
    d->CargaListaRefCat(3, lista);
    EXPECT_TRUE(d->EstaEnListaNombres("01200345", true));
    d->FijaEdicionCodigos(true);
    // While codes are edited nothing is marked and the earlier marks stay.
    EXPECT_EQ(d->MarcaRefCatEnLista(), 0);
    EXPECT_EQ(Marcados(d), (Ids{rus, gen13, gen14}));
}

TEST(BusquedasMarcas, PuntosConNombre) {
    DocumentoPrueba d;
    std::vector<RegNombreLista> puntos(3);
    puntos[0].Nombre = "Norte";
    puntos[1].Nombre = " NORTE ";
    puntos[2].Nombre = "Sur";
    d->ListaNombres1(3, puntos);
    EXPECT_EQ(A::ListaNombres2(*d).size(), 3u);
    // The name is matched trimmed and without regard to case: "norte" sets the state of both
    // "Norte" and " NORTE " to 12 and leaves "Sur" at 0.
    d->ListaNombres2("norte", 12);
    EXPECT_EQ(A::ListaNombres2(*d)[0].Estado, 12);
    EXPECT_EQ(A::ListaNombres2(*d)[1].Estado, 12);
    EXPECT_EQ(A::ListaNombres2(*d)[2].Estado, 0);
    d->ListaNombres2("SUR", 5);
    EXPECT_EQ(A::ListaNombres2(*d)[2].Estado, 3);
    // A negative count empties the named points, and a count above the vector's size loads only
    // its 3 entries.
    d->ListaNombres1(-2, puntos);
    EXPECT_TRUE(A::ListaNombres2(*d).empty());
    d->ListaNombres1(10, puntos);
    EXPECT_EQ(A::ListaNombres2(*d).size(), 3u);
}

TEST(BusquedasSeleccion, TemporalYTodoVisible) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d.Codigo("OCULTO", 101, Sel1);
    const std::int32_t a = d.Simbolo("SIM", 0, 0);
    const std::int32_t b = d.Simbolo("SIM", 1, 0);
    const std::int32_t oculto = d.Simbolo("OCULTO", 2, 0);
    const std::int32_t c = d.Simbolo("SIM", 3, 0);
    const std::int32_t muerto = d.Simbolo("SIM", 4, 0);
    // A record with this used-code value is treated as dead: no selection call below sets or
    // clears its bits.
    d.Reg(muerto).CodigoUsado = -32767;
    d.Reg(muerto).Estado = EstadoSeleccionado | EstadoMarcaTemporal;  // never touched

    // Without a selection: everything cleared.
    d.Reg(a).Estado |= EstadoSeleccionado | EstadoMarcaTemporal;
    // With no selection, saving the temporary selection clears the selection and temporary bits of
    // every live record.
    d->GuardaSeleccionTemporal();
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), Ids{muerto});
    EXPECT_EQ(d.ConBit(EstadoMarcaTemporal), Ids{muerto});
    d->RecuperaSeleccionTemporal();
    EXPECT_FALSE(d->HaySeleccion());
    EXPECT_EQ(d->PrimerSeleccionado(), NingunoLargo);

    // Selects a, b and c but not the hidden symbol; the count leaves out the dead record, whose
    // bit was already on.
    d->SeleccionaTodoVisible();
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), (Ids{a, b, c, muerto}));
    EXPECT_EQ(d->NumeroSeleccionados(), 3);
    EXPECT_EQ(d.IdActual(), a);
    d->GuardaSeleccionTemporal();
    d->QuitaSeleccion();
    ASSERT_TRUE(d->BuscaEltoPunto(3, 0, 0.1, false, false));  // a new selection: c
    d->QuitaSeleccion();
    // The hidden symbol, selected by hand, is added to the saved set, so restoring gives the
    // earlier a, b, c plus it: 4 selected, the first being a.
    d.Reg(oculto).Estado |= EstadoSeleccionado;
    AccesoDocumento::Selecciona(*d, oculto, 1);
    d->AñadeSeleccionTemporal();
    d->RecuperaSeleccionTemporal();
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), (Ids{a, b, oculto, c, muerto}));
    EXPECT_EQ(d->NumeroSeleccionados(), 4);
    EXPECT_EQ(d->PrimerSeleccionado(), a);
    d->QuitaMarcasTemporales();
    EXPECT_EQ(d.ConBit(EstadoMarcaTemporal), Ids{muerto});

    // Every code hidden: nothing selected.
    d->QuitaSeleccion();
    d->FijaModoVisualizacion(512);
    d->SeleccionaTodoVisible();
    EXPECT_FALSE(d->HaySeleccion());
    EXPECT_EQ(d->NumeroSeleccionados(), 0);
}

TEST(BusquedasSeleccion, SeleccionDeEdicionSobreviveAGuardarYAbrir) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    const std::int32_t a = d.Simbolo("SIM", 0, 0);
    d.Simbolo("SIM", 1, 0);
    const std::int32_t c = d.Simbolo("SIM", 2, 0);
    EXPECT_EQ(d->NumeroSeleccionEdicion(), 0);
    ASSERT_TRUE(d->BuscaEltoPunto(0, 0, 0.1, false, false));
    ASSERT_TRUE(d->BuscaEltoPunto(2, 0, 0.1, false, false));
    // Storing the edit selection marks the document as modified, since it is saved with the file.
    d->GuardaSeleccionEdicion();
    EXPECT_TRUE(d->Modificado());
    EXPECT_EQ(d->NumeroSeleccionEdicion(), 2);
    // Marks and temporary marks are not stored; the saved edit selection is.
    d->BuscaTexto("X", 3);
    d->GuardaSeleccionTemporal();
    d.GuardaYReabre();
    EXPECT_EQ(d->NumeroSeleccionEdicion(), 2);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado | EstadoMarcado | EstadoMarcaTemporal), Ids{});
    d->RecuperaSeleccionEdicion();
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), (Ids{a, c}));
    EXPECT_EQ(d->NumeroSeleccionados(), 2);
    EXPECT_EQ(d->PrimerSeleccionado(), a);
    // Saved again with the selection off: the saved selection is emptied.
    d->QuitaSeleccion();
    // Storing with no selection empties the saved edit selection.
    d->GuardaSeleccionEdicion();
    EXPECT_EQ(d->NumeroSeleccionEdicion(), 0);
}

TEST(BusquedasSeleccion, NuevosDelUltimoPasoDeshacer) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d.Codigo("OTRO", 101);
    const std::int32_t previo = d.Simbolo("SIM", 9, 9);
    d.Simbolo("OTRO", 50, 50);  // gives OTRO its used-code entry
    // Undo off: 0, selection kept.
    ASSERT_TRUE(d->BuscaEltoPunto(9, 9, 0.1, false, false));
    EXPECT_EQ(d->SeleccionaNuevosDeshacer(), 0);
    EXPECT_EQ(d->PrimerSeleccionado(), previo);

    // Elements added after this undo point are the ones SeleccionaNuevosDeshacer picks.
    d->IniciaDeshacer();
    d->PuntoDeshacer();
    const std::int32_t a = d.Simbolo("SIM", 0, 0);
    const std::int32_t b = d.Simbolo("SIM", 1, 0);
    EXPECT_EQ(d->SeleccionaNuevosDeshacer(), 2);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), (Ids{a, b}));
    EXPECT_EQ(d.IdActual(), a);
    EXPECT_EQ(d->PrimerSeleccionado(), a);
    // One of them given another code afterwards: not selected.
    d.Reg(a).CodigoUsado = d.Reg(a).CodigoUsado == 0 ? 1 : 0;
    ASSERT_LE(d.Reg(a).CodigoUsado, A::CodigosUsados(*d).Ultimo);
    EXPECT_EQ(d->SeleccionaNuevosDeshacer(), 1);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), Ids{b});
    // Deleted afterwards: none, selection off.
    d->IrAElto(b);
    d->BorraElto();
    EXPECT_EQ(d->SeleccionaNuevosDeshacer(), 0);
    EXPECT_FALSE(d->HaySeleccion());
}

TEST(BusquedasSeleccion, RecorridoDeSeleccionadosConCoincidenteVisible) {
    DocumentoPrueba d;
    d.Codigo("OCULTO", 201, Sel1);
    d.Codigo("VISIBLE", 201);
    d.Codigo("SIMOCULTO", 101, Sel1);
    const std::int32_t l = d.Linea("OCULTO", 201, {{0, 0}, {1, 1}}, {"VISIBLE"});
    d.Simbolo("SIMOCULTO", 0, 0);
    // Mode 0 shows every code, so the hidden symbol is selected too; under 4096, the value of the
    // EnPantalla bit, the walk over the selected yields only l, by its visible coincident code.
    d->FijaModoVisualizacion(0);
    d->SeleccionaTodoVisible();
    EXPECT_EQ(d->NumeroSeleccionados(), 2);
    d->FijaModoVisualizacion(4096);
    EXPECT_EQ(d.Seleccionados(), Ids{l});
}

// Marking by label text matches exactly where the label, trimmed and in
// capitals, holds the sought text trimmed and in capitals: labels of plain
// ASCII and labels with accented letters, blanks around and inside, against
// sought texts of either kind.
TEST(BusquedasMarcas, PorTextoComoElRotuloEnMayusculas) {
    DocumentoPrueba d;
    d.Codigo("ROT", 301);
    // A fixed seed makes every run build the same labels and sought texts.
    std::mt19937 azar(1213);
    const std::vector<std::string> letras{"a", "A", "b", "B", " ", "ñ", "Ñ", "é", "1", "z"};
    auto palabra = [&](std::size_t maximo) {
        std::string s;
        // Up to maximo pieces, some of them accented letters that take more than one byte.
        for (std::size_t n = azar() % (maximo + 1); n > 0; --n) s += letras[azar() % letras.size()];
        return s;
    };
    std::vector<std::pair<std::int32_t, std::string>> rotulos;
    const std::vector<std::string> fijos{"PAR", " par 12 ", "Peñón", "PEÑÓN", "a b", "  ", "N", "zZ"};
    for (const std::string& t : fijos) rotulos.emplace_back(d.Texto("ROT", 301, 0, 0, t), t);
    for (int k = 0; k < 200; ++k) {
        const std::string t = palabra(7);
        if (defGeneral::QuitaBlancos(t).empty()) continue;  // a label is never blank
        rotulos.emplace_back(d.Texto("ROT", 301, 0, 0, t), t);
    }
    std::vector<std::string> buscados{"par", " PAR ", "ñó", "ÑÓ", "n", "A B", "a  b", "Z", "é", "1"};
    for (int k = 0; k < 150; ++k) buscados.push_back(palabra(3));
    for (const std::string& b : buscados) {
        const std::string buscado = defGeneral::Mayusculas(defGeneral::QuitaBlancos(b));
        Ids esperados;
        if (!buscado.empty())
            for (const auto& [id, t] : rotulos) {
                // The expected set is rebuilt from what was stored: a label index below 32 or not
                // in use counts as no label.
                const std::int32_t i = d.Reg(id).Indice;
                const std::string guardado = i >= 32 && A::Rotulos(*d).EnUso(i) ? A::Rotulos(*d).Datos[i] : "";
                const std::string r = defGeneral::Mayusculas(defGeneral::QuitaBlancos(guardado));
                if (!r.empty() && r.find(buscado) != std::string::npos) esperados.push_back(id);
            }
        // The count is always checked; the marked list only when the trimmed sought text is not
        // empty.
        EXPECT_EQ(d->BuscaTexto(b, 3), static_cast<std::int32_t>(esperados.size())) << "[" << b << "]";
        if (!buscado.empty()) {
            EXPECT_EQ(Marcados(d), esperados) << "[" << b << "]";
        }
    }
}
