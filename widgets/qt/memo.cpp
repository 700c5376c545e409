/*
 * Takes text from the document itself, whole or selected, and passes both through one conversion,
 * so a copied selection and raw_text() break lines alike.
 */
#include "widgets/qt/memo.h"

#include <QTextCursor>
#include <QTextDocument>

namespace widgets {

QString with_line_breaks(QString document_text) {
  document_text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return document_text;
}

QString MemoWidget::raw_text() const { return with_line_breaks(document()->toRawText()); }

QMimeData* MemoWidget::createMimeDataFromSelection() const {
  auto* mime = new QMimeData;
  mime->setText(with_line_breaks(textCursor().selectedText()));
  return mime;
}

}  // namespace widgets
