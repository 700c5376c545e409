// The memo: a QPlainTextEdit that hands its text over as it holds it.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>

namespace widgets {

// The document keeps U+2029 between paragraphs, which is the memo's line
// break; every other character stays as it is.
QString with_line_breaks(QString document_text);

class MemoWidget : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  // The whole text; toPlainText() would turn a no-break space into a space.
  QString raw_text() const;

 protected:
  // Copying, cutting and dragging put the selected characters on the
  // clipboard as they are, no-break spaces included.
  QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace widgets
