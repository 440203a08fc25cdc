// Export of the choice-question page.
#include "qbsupervtr_exports.h"

#include "platform/export.h"
#include "question/quiz_page.h"

CVN_EXPORT int CVN_STDCALL vcGenQuiz(const char* questionText, const char* page, const char* key,
                                     int* answers) {
    // answers may be null; the page is still written.
    if (!questionText || !page || !key) return -1;
    // The caller's three ints are filled as 12 raw bytes, one answer letter per byte.
    return cvn::recording::question::writeQuizPage(questionText, page, key,
                                                   reinterpret_cast<unsigned char*>(answers));
}
