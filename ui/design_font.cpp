#include "design_font.h"

#include <QStringList>

namespace legewort {

QFont designFont(Face face, double pointSize, bool bold) {
    QFont font;
    font.setFamilies(face == Face::Arial ? QStringList{"Arial", "Liberation Sans", "Arimo",
                                                       "Helvetica", "DejaVu Sans"}
                                         : QStringList{"MS Sans Serif", "Microsoft Sans Serif",
                                                       "Tahoma", "Liberation Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace legewort
