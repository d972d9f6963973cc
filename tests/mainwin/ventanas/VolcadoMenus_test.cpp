// The main window's menus, toolbars and command table written out as text in
// three states (no file; a file in view mode; a file in draw mode with a
// selection) and compared with the committed dump, so that a change in how
// the commands are wired shows as a difference in what the user sees.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <fstream>
#include <sstream>

#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace {

// Three letters per action: A or - for enabled; X, o or - for checked, unchecked or not checkable;
// V or - for visible. For example, an enabled, unchecked, checkable, hidden action gives "Ao-".
std::string Banderas(const QAction* a) {
    std::string r;
    r += a->isEnabled() ? "A" : "-";
    r += a->isCheckable() ? (a->isChecked() ? "X" : "o") : "-";
    r += a->isVisible() ? "V" : "-";
    return r;
}

// Writes each action on its own line, indented two spaces per level. A separator shows as "----"
// with its name; any other action shows its name, quoted text, shortcut in brackets, flags and
// shortcut context as a number. Submenus recurse one level deeper.
void VuelcaMenu(std::ostream& o, const QMenu* menu, int nivel) {
    for (const QAction* a : menu->actions()) {
        o << std::string(nivel * 2, ' ');
        if (a->isSeparator()) {
            o << "---- " << a->objectName().toStdString() << ' ' << Banderas(a) << '\n';
            continue;
        }
        o << a->objectName().toStdString() << " \"" << a->text().toStdString() << "\" ["
          << a->shortcut().toString().toStdString() << "] " << Banderas(a) << " ctx"
          << static_cast<int>(a->shortcutContext()) << '\n';
        if (a->menu()) VuelcaMenu(o, a->menu(), nivel + 1);
    }
}

// The menu bar comes first, each menu headed by its object name, and then the popup, only when
// mnuEncuadre exists. Each toolbar of Controles().Barras follows with its visibility and its
// actions by tooltip. Every menu bar action must carry a menu, since a->menu() is used unchecked.
std::string Volcado(frmVondMain& w) {
    std::ostringstream o;
    o << "== menus\n";
    for (const QAction* a : w.menuBar()->actions()) {
        o << a->menu()->objectName().toStdString() << " \"" << a->text().toStdString() << "\" " << Banderas(a)
          << '\n';
        VuelcaMenu(o, a->menu(), 1);
    }
    if (w.Controles().mnuEncuadre) {
        o << "popup " << w.Controles().mnuEncuadre->objectName().toStdString() << '\n';
        VuelcaMenu(o, w.Controles().mnuEncuadre, 1);
    }
    o << "== toolbars\n";
    for (const QToolBar* b : w.Controles().Barras) {
        o << b->objectName().toStdString() << (b->isVisible() ? " V" : " -") << '\n';
        for (const QAction* a : b->actions())
            o << "  " << (a->isSeparator() ? "----" : a->toolTip().toStdString()) << ' ' << Banderas(a) << '\n';
    }
    return o.str();
}

std::string VolcadoTabla(const TablaComandos& t) {
    std::ostringstream o;
    o << "== command table\n";
    for (const Comando& c : t.Todos()) {
        o << c.Nombre << " <" << c.Padre << "> " << c.Lugar << " \"" << c.Texto << "\" [" << c.Atajo << "] clase"
          << static_cast<int>(c.Clase) << " puerta" << c.Puerta << " claves";
        for (const std::string& k : c.Claves) o << ' ' << k;
        o << (c.Accion ? " accion" : " -") << (c.Marcada ? " X" : "") << (c.Activa ? "" : " inactiva")
          << (c.Visible ? "" : " oculta") << (c.AtajoGlobal ? " global" : "") << (c.Emergente ? " emergente" : "")
          << '\n';
    }
    return o.str();
}

// The text with the test's own folder written as "<carpeta>".
std::string SinCarpeta(std::string t, const std::string& carpeta) {
    // Replaces every occurrence left to right, so the dump does not depend on where the temporary
    // folder happens to be.
    for (std::size_t i = t.find(carpeta); i != std::string::npos; i = t.find(carpeta, i))
        t.replace(i, carpeta.size(), "<carpeta>");
    return t;
}

std::string Leido(const std::string& ruta) {
    // Binary mode keeps line ends byte for byte, the same mode the dump is rewritten in. A missing
    // file reads as an empty string, so the comparison fails.
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

}  // namespace

TEST(VolcadoMenus, IgualAlGuardado) {
    std::string actual;
    {
        // Each state gets its own environment in its own scope, so the window and settings of one
        // do not leak into the next.
        EntornoPrincipal e;
        auto w = e.Arranca();
        actual += VolcadoTabla(w->Comandos);
        actual += "=== sin archivo\n" + Volcado(*w);
    }
    {
        EntornoPrincipal e;
        auto w = ArrancaConArchivo(e);
        actual += "=== archivo, visualizacion\n" + SinCarpeta(Volcado(*w), e.dir.Ruta());
        // Draw mode, then one two-point element added, made current and selected. ActualizarModos
        // brings the menus in line with that selection before the dump.
        EntraEnDibujo(*w);
        cldGElto l;
        l.Codigo("281");
        l.Tipo(201);
        l.AñadePunto(0, 0, 0);
        l.AñadePunto(10, 10, 0);
        w->Sesion().Dat->AñadeElto(l);
        w->Sesion().Dat->PrimerElto();
        w->Sesion().Dat->SeleccionaElto();
        w->ActualizarModos();
        actual += "=== archivo, dibujo con seleccion\n" + SinCarpeta(Volcado(*w), e.dir.Ruta());
    }
    const std::string guardado = DatosPrueba("mainwin/menus_principal.txt");
    // With QUIMBREL_ESCRIBE_VOLCADO set, the current dump overwrites the stored one first, so the
    // comparison passes and the file becomes the new reference.
    if (std::getenv("QUIMBREL_ESCRIBE_VOLCADO")) std::ofstream(guardado, std::ios::binary) << actual;
    EXPECT_EQ(actual, Leido(guardado));
}
