#include "comunes/ventanas/RotuloVariasLineas.h"

#include <QStringList>

namespace RotuloVariasLineas {

namespace {

// A piece of the caption as it is shown: "&&" shows "&", "&x" shows "x".
QString Mostrado(const QString& trozo) {
    QString r;
    for (qsizetype i = 0; i < trozo.size(); ++i) {
        if (trozo[i] == u'&' && i + 1 < trozo.size()) ++i;
        r += trozo[i];
    }
    return r;
}

// A word that opens a line and is wider than `ancho`: the lines it fills go
// to `hecho`, each broken after the last "/" (of a file's path, never its
// first character) that keeps it within `ancho`, or after the first one when
// none does; the rest stays in `linea`.
void PartePalabra(QString& hecho, QString& linea, const QFontMetrics& medidas, int ancho) {
    while (medidas.horizontalAdvance(Mostrado(linea)) > ancho) {
        qsizetype corte = -1;
        for (qsizetype i = linea.indexOf(u'/', 1); i >= 0 && i + 1 < linea.size(); i = linea.indexOf(u'/', i + 1)) {
            if (corte >= 0 && medidas.horizontalAdvance(Mostrado(linea.left(i + 1))) > ancho) break;
            corte = i;
        }
        if (corte < 0) return;
        hecho += linea.left(corte + 1) + u'\n';
        linea = linea.mid(corte + 1);
    }
}

}  // namespace

QString Envuelve(const QString& texto, const QFontMetrics& medidas, int ancho) {
    QStringList parrafos = texto.split(u'\n');
    for (QString& parrafo : parrafos) {
        const QStringList palabras = parrafo.split(u' ');
        QString hecho, linea = palabras.front();
        PartePalabra(hecho, linea, medidas, ancho);
        for (qsizetype i = 1; i < palabras.size(); ++i) {
            const QString junta = linea + u' ' + palabras[i];
            if (!linea.trimmed().isEmpty() && medidas.horizontalAdvance(Mostrado(junta)) > ancho) {
                hecho += linea + u'\n';
                linea = palabras[i];
                PartePalabra(hecho, linea, medidas, ancho);
            } else {
                linea = junta;
            }
        }
        parrafo = hecho + linea;
    }
    return parrafos.join(u'\n');
}

}  // namespace RotuloVariasLineas
