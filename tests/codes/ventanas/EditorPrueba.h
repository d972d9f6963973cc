#pragma once
// The code editor opened on a test document, its events recorded and its
// controls found by name.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "codes/ventanas/frmCodEd.h"
#include "tests/codes/DocCodigos.h"
#include "tests/support/AvisosGuion.h"

// Records every status-bar text, each reported new code name, and how many times the editor
// announced its end.
struct EventosGrabados : EventosCodEd {
    void EBarMensaje(const std::string& t) override { mensajes.push_back(t); }
    void Final() override { ++finales; }
    void NuevoCodigo(const std::string& c) override { nuevos.push_back(c); }
    std::vector<std::string> mensajes;
    std::vector<std::string> nuevos;
    int finales = 0;
};

class EditorPrueba {
public:
    // f is null once the form has been destroyed, and deleting null does nothing.
    ~EditorPrueba() { delete f.data(); }

    // Opens the editor as the main window does (cadastre and level shown)
    // unless told otherwise.
    void Abre(bool anularCatastro = false, bool anularNivel = false, bool soloCroquis = false,
              const std::string& codigo = "") {
        f = new frmCodEd;
        f->valCopyRight("Selvatro (c) Prueba");
        f->valSoloConsulta(false);
        f->valDat(doc.Puntero());
        f->valCodigo(codigo);
        f->ValAnularCatastro(anularCatastro);
        f->ValAnularNivel(anularNivel);
        f->valSoloCroquis(soloCroquis);
        f->FijaEventos(&ev);
        f->Mostrar();
    }

    template <class T = QWidget>
    T* C(const char* nombre) const {
        T* w = f->findChild<T*>(QString::fromUtf8(nombre));
        // A missing control is reported under its name, but the null pointer is still returned.
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    void Pulsa(const char* boton) { QTest::mouseClick(C<QPushButton>(boton), Qt::LeftButton); }
    void Escribe(const char* caja, const QString& texto) {
        auto* c = C<QLineEdit>(caja);
        c->setText(texto);
    }
    // Chooses the entry of that text in a list, as the user does.
    void Elige(const char* lista, const QString& texto) {
        auto* c = C<QComboBox>(lista);
        const int i = c->findText(texto);
        // A text that is not in the list stops only this helper.
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, the signal a user's pick raises, so it is
        // emitted by hand for the editor to react.
        emit c->activated(i);
    }
    QStringList Entradas(const char* lista) const {
        QStringList r;
        auto* c = C<QComboBox>(lista);
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    QStringList Filas() const {
        QStringList r;
        auto* l = C<QTreeWidget>("ListView");
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(0);
        return r;
    }
    // The tests use tab 0 for the list, 1 for General, 2 for lines, 3 for symbols, 4 for text and
    // 5 for enclosures.
    int Pagina() const { return C<QTabWidget>("SSTab")->currentIndex(); }

    DocCodigos doc;
    GuionAvisos guion;
    EventosGrabados ev;
    QPointer<frmCodEd> f;
};
