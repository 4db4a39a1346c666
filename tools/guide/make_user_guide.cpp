// Makes the user guide PDF from its HTML (data/guide/user-guide.html) when the program
// is built, so the guide shipped beside the program always says what the HTML says.
//
//   make_user_guide <user-guide.html> <Cardovelle User Guide.pdf>
//
// It needs no display: it draws on Qt's offscreen platform, with the fonts fontconfig
// finds (tools/deps.sh installs them). The PDF names its source and the source's
// SHA-256 in its metadata, so a guide from another text is told apart.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include "UserGuidePages.h"

#include <cstdio>

namespace {

QByteArray xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The document's metadata: its title, its maker and where its text came from.
QByteArray metadata(const QString &title, const QString &source, const QByteArray &digest)
{
    return QByteArray("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                      "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                      "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
                      " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                      "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>")
        + xmlEscaped(title)
        + QByteArray("</rdf:li></rdf:Alt></dc:title>\n"
                     "<dc:creator><rdf:Seq><rdf:li>Cardovelle</rdf:li></rdf:Seq></dc:creator>\n"
                     "<dc:source>")
        + xmlEscaped(source) + QByteArray(" sha256:") + digest
        + QByteArray("</dc:source>\n"
                     "<xmp:CreatorTool>make_user_guide</xmp:CreatorTool>\n"
                     "</rdf:Description>\n"
                     "</rdf:RDF>\n"
                     "</x:xmpmeta>\n"
                     "<?xpacket end='w'?>");
}

bool writeGuide(const QString &htmlPath, const QString &pdfPath)
{
    QFile source(htmlPath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_user_guide: cannot read %s\n", qPrintable(htmlPath));
        return false;
    }
    const QByteArray html = source.readAll();
    const QByteArray digest = QCryptographicHash::hash(html, QCryptographicHash::Sha256).toHex();
    const QString title = QStringLiteral("Cardovelle User Guide");

    // Written whole or not at all: a failed run leaves no half guide for the install.
    QSaveFile target(pdfPath);
    if (!target.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "make_user_guide: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    {
        QPdfWriter pdf(&target);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Cardovelle"));
        pdf.setDocumentXmpMetadata(metadata(title, QFileInfo(htmlPath).fileName(), digest));
        pdf.setPageLayout(UserGuidePages::pageLayout());
        pdf.setResolution(300);

        // Laid out in points at the page's printable size, then drawn page by page.
        QTextDocument doc;
        UserGuidePages::prepare(doc, QString::fromUtf8(html), pdf.pageLayout().paintRectPoints().size());
        if (const QString what = UserGuidePages::unsupported(doc); !what.isEmpty()) {
            std::fprintf(stderr, "make_user_guide: %s holds %s, which the guide's pages do not draw\n",
                         qPrintable(htmlPath), qPrintable(what));
            return false;
        }
        if (!UserGuidePages::draw(doc, &pdf, [&pdf] { return pdf.newPage(); })) {
            std::fprintf(stderr, "make_user_guide: could not draw the pages of %s\n", qPrintable(pdfPath));
            return false;
        }
    }
    if (target.size() == 0 || !target.commit()) {
        std::fprintf(stderr, "make_user_guide: could not finish %s\n", qPrintable(pdfPath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawn without a display, wherever the build runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_user_guide <user-guide.html> <output.pdf>\n");
        return 2;
    }
    return writeGuide(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
