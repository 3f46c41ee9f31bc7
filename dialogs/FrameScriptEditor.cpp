#include "dialogs/FrameScriptEditor.h"

#include "dialogs/ScriptCodeEditor.h"
#include "dialogs/ScriptSnippetDlg.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/SWFRC.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <utility>

namespace {
constexpr unsigned kNewActionName = 954;
constexpr unsigned kFlattenedCodeName = 949;
constexpr unsigned kScriptHolds = 4574;
constexpr unsigned kScriptLineUnknown = 4575;
}

CFrameScriptEditor::CFrameScriptEditor(const QString& actions, QWidget* parent, CVantilDoc* document)
    : OCBaseDialog(IDD, parent), m_document(document), m_snippets(CScriptSnippet::LoadFolder(SnippetFolder()))
{
    FrameScriptBlocks::Parse(actions, m_preamble, m_blocks);
}

CFrameScriptEditor::~CFrameScriptEditor() = default;

QString CFrameScriptEditor::SnippetFolder()
{
    return QDir(OCAppRegistry::Instance()->GetInstallFolder()).filePath(QStringLiteral("Actions"));
}

bool CFrameScriptEditor::AddSnippet(int n)
{
    if (n < 0 || n >= static_cast<int>(m_snippets.size()))
        return false;
    // The copy is filled in; the listed snippet stays as the file gives it.
    const std::unique_ptr<CScriptSnippet> snippet = m_snippets[static_cast<size_t>(n)]->Clone();
    if (snippet->GetParameterCount() > 0) {
        CScriptSnippetDlg parameters(m_document, *snippet, GetWidget());
        if (parameters.DoModal() != IDOK)
            return false;
    }
    m_blocks.push_back({snippet->GetName(), snippet->GenerateCode()});
    Refill(static_cast<int>(m_blocks.size()) - 1);
    return true;
}

bool CFrameScriptEditor::EditCode()
{
    const int row = Selected();
    if (row < 0)
        return false;
    CScriptCodeEditor editor(m_blocks[static_cast<size_t>(row)].code, true, GetWidget());
    if (editor.DoModal() != IDOK)
        return false;
    m_blocks[static_cast<size_t>(row)].code = editor.GetCode();
    Refill(row);
    return true;
}

bool CFrameScriptEditor::Flatten()
{
    if (m_blocks.size() < 2)
        return false;
    QString code;
    for (const FrameScriptBlocks::Block& block : m_blocks)
        code += block.code + QStringLiteral("\r\n");
    m_blocks = {{LoadResString(kFlattenedCodeName), code}};
    Refill(0);
    return true;
}

BOOL CFrameScriptEditor::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kBlocksId));
    auto* name = qobject_cast<QLineEdit*>(GetDlgItem(kNameId));
    auto* code = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCodeId));
    const auto button = [this](int id) { return qobject_cast<QAbstractButton*>(GetDlgItem(id)); };
    if (!list || !name || !code)
        return TRUE;
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this] { UpdateButtons(); });
    QObject::connect(name, &QLineEdit::textEdited, name, [this, list](const QString& text) {
        const int row = Selected();
        if (m_updating || row < 0)
            return;
        m_blocks[static_cast<size_t>(row)].name = text;
        list->item(row)->setText(text);
    });
    QObject::connect(code, &QPlainTextEdit::textChanged, code, [this, code] {
        const int row = Selected();
        if (!m_updating && row >= 0)
            m_blocks[static_cast<size_t>(row)].code = code->toPlainText();
    });
    if (QAbstractButton* b = button(kNewId)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [this] {
            m_blocks.push_back({LoadResString(kNewActionName), QString()});
            Refill(static_cast<int>(m_blocks.size()) - 1);
        });
    }
    if (QAbstractButton* b = button(kDeleteId)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [this] {
            const int row = Selected();
            if (row < 0)
                return;
            m_blocks.erase(m_blocks.begin() + row);
            Refill(-1);
        });
    }
    for (const int id : {kUpId, kDownId}) {
        if (QAbstractButton* b = button(id)) {
            QObject::connect(b, &QAbstractButton::clicked, b, [this, id] {
                const int row = Selected();
                const int to = id == kUpId ? row - 1 : row + 1;
                if (row < 0 || to < 0 || to >= static_cast<int>(m_blocks.size()))
                    return;
                std::swap(m_blocks[static_cast<size_t>(row)], m_blocks[static_cast<size_t>(to)]);
                Refill(to);
            });
        }
    }
    if (QAbstractButton* b = button(kTestId))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { OnTest(); });
    auto* snippets = qobject_cast<QComboBox*>(GetDlgItem(kSnippetsId));
    if (snippets) {
        for (const auto& snippet : m_snippets)
            snippets->addItem(snippet->GetName());
    }
    if (QAbstractButton* b = button(kAddSnippetId)) {
        b->setEnabled(!m_snippets.empty());
        QObject::connect(b, &QAbstractButton::clicked, b, [this, snippets] {
            if (snippets)
                AddSnippet(snippets->currentIndex());
        });
    }
    if (QAbstractButton* b = button(kEditCodeId))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { EditCode(); });
    if (QAbstractButton* b = button(kFlattenId))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { Flatten(); });
    Refill(m_blocks.empty() ? -1 : 0);
    return TRUE;
}

int CFrameScriptEditor::Selected() const
{
    const auto* list = qobject_cast<QListWidget*>(GetDlgItem(kBlocksId));
    const int row = list ? list->currentRow() : -1;
    return row >= 0 && row < static_cast<int>(m_blocks.size()) ? row : -1;
}

void CFrameScriptEditor::Refill(int select)
{
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kBlocksId));
    if (!list)
        return;
    m_updating = true;
    list->clear();
    for (const FrameScriptBlocks::Block& block : m_blocks)
        list->addItem(block.name);
    list->setCurrentRow(select);
    m_updating = false;
    UpdateButtons();
}

void CFrameScriptEditor::UpdateButtons()
{
    if (m_updating)
        return;
    m_updating = true;
    const int row = Selected();
    const int count = static_cast<int>(m_blocks.size());
    const auto enable = [this](int id, bool on) {
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(on);
    };
    enable(kDeleteId, row >= 0);
    enable(kUpId, row > 0);
    enable(kDownId, row >= 0 && row < count - 1);
    enable(kNameId, row >= 0);
    enable(kCodeId, row >= 0);
    enable(kEditCodeId, row >= 0);
    enable(kFlattenId, count > 1);
    if (auto* name = qobject_cast<QLineEdit*>(GetDlgItem(kNameId)))
        name->setText(row >= 0 ? m_blocks[static_cast<size_t>(row)].name : QString());
    if (auto* code = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCodeId)))
        code->setPlainText(row >= 0 ? m_blocks[static_cast<size_t>(row)].code : QString());
    m_updating = false;
}

QString CFrameScriptEditor::GetText() const
{
    return FrameScriptBlocks::Write(m_preamble, m_blocks);
}

bool CFrameScriptEditor::OnTest()
{
    QByteArray actions;
    int line = 0;
    const bool holds = OrvexGDI::CompileFrameScript(GetText(), actions, &line);
    if (auto* result = qobject_cast<QLabel*>(GetDlgItem(kResultId)))
        result->setText(holds ? LoadResString(kScriptHolds) : LoadResString(kScriptLineUnknown).arg(line));
    return holds;
}
