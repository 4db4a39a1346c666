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
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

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
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        pdf.setResolution(300);

        QTextDocument doc;
        QFont body(QStringLiteral("Liberation Serif"));
        body.setPointSizeF(11);
        doc.setDefaultFont(body);
        doc.setDocumentMargin(0);
        doc.setDefaultStyleSheet(QStringLiteral(
            "h1 { color: #933f26; font-family: 'Liberation Serif'; font-size: 26pt; }"
            "h2 { color: #933f26; font-family: 'Liberation Sans'; font-size: 14pt; margin-top: 14px; }"
            "p, li { line-height: 130%; }"
            ".tag { color: #4a6d32; font-style: italic; font-size: 13pt; }"
            "code { font-family: 'Liberation Mono'; }"));
        doc.setHtml(QString::fromUtf8(html));
        // Laid out in points at the page's printable size; print() pages it.
        doc.setPageSize(pdf.pageLayout().paintRectPoints().size());
        doc.print(&pdf);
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
