#pragma once

#include <QString>

// What a text column keeps of a text handed to it. Pasted or scanned text can bring characters
// nobody sees (a tab, a line break, a zero-width space, a direction mark): kept, they split the
// rows and receipt lines a text prints on, and make two texts that look alike unequal, so a
// barcode is never found again and one customer becomes two. Both forms below also compose what
// is kept (Unicode NFC): an "I" pasted with a combining dot above is stored, shown and searched
// as the one letter "İ" it looks like.
enum class TextForm {
    AsGiven, // every character as given
    // A barcode or a phone number, what a scanner or a keypad types: control and invisible
    // characters dropped, any other blank (a no-break space) a plain one. Blanks stay where they
    // are: a barcode is its whole text.
    Code,
    // A name: a tab, a line break or any other blank a plain blank, other control and invisible
    // characters dropped, no blank at either end.
    Name,
};

namespace StoredText {

QString inForm(const QString& text, TextForm form);

} // namespace StoredText
