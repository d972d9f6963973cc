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

}  // namespace

QString Envuelve(const QString& texto, const QFontMetrics& medidas, int ancho) {
    QStringList parrafos = texto.split(u'\n');
    for (QString& parrafo : parrafos) {
        const QStringList palabras = parrafo.split(u' ');
        QString hecho, linea = palabras.front();
        for (qsizetype i = 1; i < palabras.size(); ++i) {
            const QString junta = linea + u' ' + palabras[i];
            if (!linea.trimmed().isEmpty() && medidas.horizontalAdvance(Mostrado(junta)) > ancho) {
                hecho += linea + u'\n';
                linea = palabras[i];
            } else {
                linea = junta;
            }
        }
        parrafo = hecho + linea;
    }
    return parrafos.join(u'\n');
}

}  // namespace RotuloVariasLineas
