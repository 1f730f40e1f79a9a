#include "cli/css_syntax.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtGui/private/qcssparser_p.h>
#include <algorithm>

namespace css {
namespace {

// Qt's scanner gives comments as white space; its tokens carry their place in the text.
bool isBlank(const QCss::Symbol& symbol)
{
    return symbol.token == QCss::S || symbol.token == QCss::CDO || symbol.token == QCss::CDC;
}

bool opensGroup(QCss::TokenType token)
{
    return token == QCss::FUNCTION || token == QCss::LPAREN || token == QCss::LBRACKET;
}

bool closesGroup(QCss::TokenType token)
{
    return token == QCss::RPAREN || token == QCss::RBRACKET;
}

class Reader {
public:
    Reader(const QString& text, const QString& file, StyleSheet& sheet, int order)
        : text_(text), file_(file), sheet_(sheet), order_(order)
    {
        QCss::Scanner::scan(text_, &symbols_);
        lineStarts_.append(0);
        for (qsizetype i = 0; i < text_.size(); ++i) {
            if (text_.at(i) == QLatin1Char('\n'))
                lineStarts_.append(i + 1);
        }
    }

    void readRules(const QStringList& media, bool nested)
    {
        while (true) {
            skipBlanks();
            if (atEnd()) {
                if (nested)
                    error(text_.size(), QCoreApplication::translate("cli", "a block lacks its closing }"));
                return;
            }
            if (token() == QCss::RBRACE) {
                ++index_;
                if (nested)
                    return;
                error(current().start, QCoreApplication::translate("cli", "a } closes nothing"));
                continue;
            }
            if (token() == QCss::ATKEYWORD_SYM)
                readAtRule(media);
            else
                readStyleRule(media);
        }
    }

private:
    bool atEnd() const { return index_ >= symbols_.size(); }
    const QCss::Symbol& current() const { return symbols_.at(index_); }
    QCss::TokenType token() const { return atEnd() ? QCss::NONE : current().token; }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(current()))
            ++index_;
    }

    SourcePosition position(qsizetype offset) const
    {
        // A token's text may begin with the white space before it (" {").
        while (offset < text_.size() && text_.at(offset).isSpace())
            ++offset;
        const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin();
        return {file_, int(line), int(offset - lineStarts_.at(line - 1) + 1)};
    }

    void error(qsizetype offset, const QString& message) { sheet_.errors.append({position(offset), message}); }

    // The text from symbol `from` up to (not including) symbol `to`, comments made single spaces.
    QString span(qsizetype from, qsizetype to) const
    {
        QString out;
        for (qsizetype i = from; i < to; ++i) {
            const QCss::Symbol& symbol = symbols_.at(i);
            if (symbol.token == QCss::S)
                out += QLatin1Char(' ');
            else
                out += text_.mid(symbol.start, symbol.len);
        }
        return out.simplified();
    }

    // Moves past tokens until one of `stops` stands outside every bracket; returns whether one was found.
    bool skipUntil(std::initializer_list<QCss::TokenType> stops)
    {
        int depth = 0;
        for (; !atEnd(); ++index_) {
            const QCss::TokenType t = token();
            if (depth == 0 && std::find(stops.begin(), stops.end(), t) != stops.end())
                return true;
            if (opensGroup(t))
                ++depth;
            else if (closesGroup(t) && depth > 0)
                --depth;
            else if (t == QCss::LBRACE) {
                ++index_;
                skipBlock();
                --index_;
            }
        }
        return false;
    }

    // Past the } of a block whose { was just read.
    void skipBlock()
    {
        int depth = 1;
        for (; !atEnd(); ++index_) {
            if (token() == QCss::LBRACE)
                ++depth;
            else if (token() == QCss::RBRACE && --depth == 0) {
                ++index_;
                return;
            }
        }
    }

    void readAtRule(const QStringList& media)
    {
        const qsizetype start = current().start;
        const QString name = current().lexem().mid(1).toLower();
        const qsizetype preludeStart = ++index_;
        if (!skipUntil({QCss::LBRACE, QCss::SEMICOLON, QCss::RBRACE})) {
            error(start, QCoreApplication::translate("cli", "@%1 lacks its ; or block").arg(name));
            return;
        }
        const QString prelude = span(preludeStart, index_);
        if (token() != QCss::LBRACE) {
            // @import, @charset, @layer a, b; and the like: statements that hold no rules.
            if (token() == QCss::SEMICOLON)
                ++index_;
            return;
        }
        ++index_;
        if (name == QLatin1String("media"))
            readRules(media + QStringList{prelude}, true);
        else if (name == QLatin1String("supports") || name == QLatin1String("layer") ||
                 name == QLatin1String("container") || name == QLatin1String("scope"))
            readRules(media, true); // their rules count as written
        else
            skipBlock(); // @font-face, @keyframes, @page, @property: nothing a button's look is made of
    }

    void readStyleRule(const QStringList& media)
    {
        const qsizetype start = current().start;
        const qsizetype preludeStart = index_;
        if (!skipUntil({QCss::LBRACE, QCss::RBRACE}) || token() != QCss::LBRACE) {
            error(start, QCoreApplication::translate("cli", "a selector lacks its { block"));
            return;
        }
        Rule rule;
        rule.selectors = span(preludeStart, index_);
        rule.where = position(start);
        rule.media = media;
        rule.order = order_++;
        ++index_;
        readDeclarations(rule);
        if (!rule.selectors.isEmpty())
            sheet_.rules.append(rule);
    }

    void readDeclarations(Rule& rule)
    {
        while (true) {
            while (!atEnd() && (isBlank(current()) || token() == QCss::SEMICOLON))
                ++index_;
            if (atEnd()) {
                error(text_.size(), QCoreApplication::translate("cli", "a block lacks its closing }"));
                return;
            }
            if (token() == QCss::RBRACE) {
                ++index_;
                return;
            }
            const qsizetype start = index_;
            skipUntil({QCss::SEMICOLON, QCss::RBRACE});
            // A nested rule ends in its own block and is skipped by skipUntil with it.
            readDeclaration(start, index_, rule);
        }
    }

    void readDeclaration(qsizetype from, qsizetype to, Rule& rule)
    {
        qsizetype colon = from;
        while (colon < to && symbols_.at(colon).token != QCss::COLON)
            ++colon;
        const SourcePosition where = position(symbols_.at(from).start);
        const QString property = span(from, colon).remove(QLatin1Char(' '));
        if (colon == to || property.isEmpty()) {
            if (span(from, to).contains(QLatin1Char('{')))
                return; // a nested rule: not in compiled style sheets, and not this element's
            sheet_.errors.append(
                {where, QCoreApplication::translate("cli", "\"%1\" is not a declaration").arg(span(from, to))});
            return;
        }
        Declaration declaration;
        declaration.property = property.startsWith(QLatin1String("--")) ? property : property.toLower();
        declaration.value = span(colon + 1, to);
        declaration.where = where;
        // "!important" at the end, with any white space between its two tokens.
        static const QRegularExpression important(QStringLiteral("\\s*!\\s*important\\s*$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        if (const auto match = important.match(declaration.value); match.hasMatch()) {
            declaration.important = true;
            declaration.value.truncate(match.capturedStart());
        }
        rule.declarations.append(declaration);
    }

    const QString& text_;
    QString file_;
    StyleSheet& sheet_;
    int order_;
    QList<QCss::Symbol> symbols_;
    QList<qsizetype> lineStarts_;
    qsizetype index_ = 0;
};

} // namespace

StyleSheet parseStyleSheet(const QString& text, const QString& file, int firstOrder)
{
    StyleSheet sheet;
    Reader(text, file, sheet, firstOrder).readRules({}, false);
    return sheet;
}

} // namespace css
