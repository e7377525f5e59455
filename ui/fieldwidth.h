#pragma once

class QLineEdit;
class QString;

// Keeps field at least wide enough to show longestText whole in its current
// font, now and after every change of font or style: for read-only fields
// that show a text of a fixed form, such as a date and time.
void KeepWideEnoughFor(QLineEdit *field, const QString &longestText);
