/*
 * Builds the comparison options dialog as check boxes and radio buttons, each registered in
 * controls_ with the option set and member it stands for. LoadOptions copies a ComparisonOptions
 * into the buttons and Options reads them back. The script and drop pages share the script set,
 * with each drop box at its kind's member plus kDropOptionOffset. FollowControls brings enabled
 * states up to date after each load, reset or relevant toggle, and accept stores Options() into
 * options_.
 */
#include "dialogs/form_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <map>

#include "shell/misc_storage.h"

namespace dbv::app {

namespace {

using Set = TFormOptions::TOptionSet;

// Enumerator values as plain ints, so all three option kinds fit one (set, member) key.
constexpr int Member(TCompareOption o) { return static_cast<int>(o); }
constexpr int Member(TScriptOption o) { return static_cast<int>(o); }
constexpr int Member(TEncryptOption o) { return static_cast<int>(o); }

// The kinds of the script and drop pages, in the order of their options.
struct KindCaption {
  TScriptOption Script;
  const char* Caption;
};
// Fourteen kinds; BuildKindPage lays them out in two columns of seven.
constexpr std::array<KindCaption, 14> kKinds = {{
    {TScriptOption::soScriptTables, "tables"},
    {TScriptOption::soScriptViews, "views"},
    {TScriptOption::soScriptProcedures, "stored procedures"},
    {TScriptOption::soScriptRules, "rules"},
    {TScriptOption::soScriptDefaults, "defaults"},
    {TScriptOption::soScriptUDTs, "user defined types"},
    {TScriptOption::soScriptFunctions, "functions"},
    {TScriptOption::soScriptBindRules, "rule and default bindings"},
    {TScriptOption::soScriptFKs, "foreign keys"},
    {TScriptOption::soScriptTriggers, "triggers"},
    {TScriptOption::soScriptColumnDefaults, "column defaults"},
    {TScriptOption::soScriptCheckConstraints, "check constraints"},
    {TScriptOption::soScriptIndexes, "indexes"},
    {TScriptOption::soScriptExtendedProperties, "extended properties"},
}};

// Settings key read by ApplyOneTimeMarker; only a value ending in the marker triggers it.
const QString kDropPageKey = QStringLiteral("OptionsDialog/DropPageCaption");
// ApplyOneTimeMarker finds the drop boxes by this caption prefix.
const QString kDropPageCaption = QStringLiteral("Drop");
// A drop page caption ending in this character asks, once, for every drop
// box to be ticked.
constexpr QChar kOneTimeMarker = QChar(0);

// Casts the member back to its set's enumerator; the last return covers a set value outside the
// switch.
bool Has(const ComparisonOptions& o, Set set, int member) {
  switch (set) {
    case Set::Compare: return o.CompareOptions.Contains(static_cast<TCompareOption>(member));
    case Set::Script: return o.ScriptOptions.Contains(static_cast<TScriptOption>(member));
    case Set::Encrypt: return o.EncryptOptions.Contains(static_cast<TEncryptOption>(member));
  }
  return false;
}

void Put(ComparisonOptions& o, Set set, int member, bool on) {
  switch (set) {
    case Set::Compare: o.CompareOptions.Set(static_cast<TCompareOption>(member), on); break;
    case Set::Script: o.ScriptOptions.Set(static_cast<TScriptOption>(member), on); break;
    case Set::Encrypt: o.EncryptOptions.Set(static_cast<TEncryptOption>(member), on); break;
  }
}

// Upper-cases only the first letter, so stored procedures becomes Stored procedures; the text must
// not be empty.
QString Capitalised(const char* text) {
  QString s = QString::fromLatin1(text);
  s[0] = s[0].toUpper();
  return s;
}

}  // namespace

TFormOptions::TFormOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OptionsDialog"));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->addTab(BuildKindPage(false), tr("Script"));
  pages_->addTab(BuildKindPage(true), kDropPageCaption);
  layout->addWidget(pages_);

  auto* panels = new QGridLayout;
  panels->addWidget(BuildFileGroupPanel(), 0, 0);
  // The four panels sit in a two-by-two grid: file groups and text comparison on top, other and
  // encryption below.
  panels->addWidget(BuildBoxPanel(tr("Comparing texts"), {{Set::Compare, Member(TCompareOption::coIgnoreCase)},
                                                           {Set::Compare, Member(TCompareOption::coIgnoreWhiteSpaces)},
                                                           {Set::Compare, Member(TCompareOption::coIgnoreComments)}}),
                    0, 1);
  panels->addWidget(
      BuildBoxPanel(tr("Other"), {{Set::Compare, Member(TCompareOption::coCollate)},
                                  {Set::Script, Member(TScriptOption::soCreateOwners)},
                                  {Set::Compare, Member(TCompareOption::coUseDependsAlgorithm)},
                                  {Set::Compare, Member(TCompareOption::coIgnoreFillFactorAndPad)}}),
      1, 0);
  panels->addWidget(BuildBoxPanel(tr("Create WITH ENCRYPTION"), {{Set::Encrypt, Member(TEncryptOption::eoProcedures)},
                                                                 {Set::Encrypt, Member(TEncryptOption::eoViews)},
                                                                 {Set::Encrypt, Member(TEncryptOption::eoTriggers)},
                                                                 {Set::Encrypt, Member(TEncryptOption::eoFunctions)}}),
                    1, 1);
  layout->addLayout(panels);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  defaults_ = buttons->addButton(tr("Defaults"), QDialogButtonBox::ResetRole);
  defaults_->setObjectName(QStringLiteral("DefaultsButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormOptions::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TFormOptions::reject);
  connect(defaults_, &QAbstractButton::clicked, this, &TFormOptions::RestoreDefaults);
  layout->addWidget(buttons);

  // Ticking Ignore comments also ticks Ignore white space, and FollowControls then disables that
  // box, so white space stays ignored while comments are.
  connect(Control(TCompareOption::coIgnoreComments), &QAbstractButton::toggled, this, [this](bool on) {
    if (on) Control(TCompareOption::coIgnoreWhiteSpaces)->setChecked(true);
    FollowControls();
  });
  // Turning file group comparison on with no choice made picks the group-name choice, so the
  // enabled radio group is not left empty.
  connect(Control(TCompareOption::coFileGroupAware), &QAbstractButton::toggled, this, [this](bool on) {
    const bool noneChosen = !Control(TCompareOption::coFGNames)->isChecked() &&
                            !Control(TCompareOption::coFGLogicalNames)->isChecked() &&
                            !Control(TCompareOption::coFGPhysicalNames)->isChecked();
    if (on && noneChosen) Control(TCompareOption::coFGNames)->setChecked(true);
    FollowControls();
  });
  // Each kind's script box decides whether its drop box is enabled.
  for (const KindCaption& kind : kKinds)
    connect(Control(kind.Script), &QAbstractButton::toggled, this, &TFormOptions::FollowControls);

  // Controls start from the default options; the connections already exist, so toggles made while
  // loading go through the handlers above.
  SetPerConnection(false);
  LoadOptions(DefaultComparisonOptions());
  // A fixed-size constraint makes the dialog as large as its contents and not resizable.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Index i goes to row i % 7 and column i / 7, so triggers (i = 9) sits at row 2, column 1. Drop
// boxes use the script set with the member offset by kDropOptionOffset.
QWidget* TFormOptions::BuildKindPage(bool drops) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    const int member = Member(kKinds[i].Script) + (drops ? kDropOptionOffset : 0);
    const QString caption = drops ? tr("Drop %1").arg(QString::fromLatin1(kKinds[i].Caption))
                                  : Capitalised(kKinds[i].Caption);
    grid->addWidget(AddBox(page, caption, Set::Script, member), static_cast<int>(i % 7), static_cast<int>(i / 7));
  }
  return page;
}

// The radios are registered in controls_ directly because AddBox only makes check boxes; the
// QButtonGroup keeps them exclusive.
QGroupBox* TFormOptions::BuildFileGroupPanel() {
  auto* panel = new QGroupBox(tr("File groups"));
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(AddBox(panel, tr("Compare file groups and files"), Set::Compare,
                           Member(TCompareOption::coFileGroupAware)));
  auto* group = new QButtonGroup(panel);
  auto* choicesLayout = new QVBoxLayout;
  choicesLayout->setContentsMargins(20, 0, 0, 0);
  layout->addLayout(choicesLayout);
  const std::array<std::pair<TCompareOption, const char*>, 3> choices = {{
      {TCompareOption::coFGNames, "Equal by file group name"},
      {TCompareOption::coFGLogicalNames, "Files paired by logical name"},
      {TCompareOption::coFGPhysicalNames, "Files compared by logical and physical name"},
  }};
  for (const auto& [option, caption] : choices) {
    auto* radio = new QRadioButton(tr(caption), panel);
    group->addButton(radio);
    controls_.push_back({radio, Set::Compare, Member(option)});
    choicesLayout->addWidget(radio);
  }
  layout->addStretch();
  return panel;
}

// Captions come from one table keyed by (set, member); a key not in the table makes at() throw
// std::out_of_range.
QGroupBox* TFormOptions::BuildBoxPanel(const QString& title, const std::vector<std::pair<TOptionSet, int>>& members) {
  static const std::map<std::pair<TOptionSet, int>, const char*> captions = {
      {{Set::Compare, Member(TCompareOption::coIgnoreCase)}, "Ignore case"},
      {{Set::Compare, Member(TCompareOption::coIgnoreWhiteSpaces)}, "Ignore white space"},
      {{Set::Compare, Member(TCompareOption::coIgnoreComments)}, "Ignore comments"},
      {{Set::Compare, Member(TCompareOption::coCollate)}, "Compare collations"},
      {{Set::Script, Member(TScriptOption::soCreateOwners)}, "Create owners (logins, users, roles)"},
      {{Set::Compare, Member(TCompareOption::coUseDependsAlgorithm)}, "Find dependencies in object texts"},
      {{Set::Compare, Member(TCompareOption::coIgnoreFillFactorAndPad)}, "Ignore fill factor and pad index"},
      {{Set::Encrypt, Member(TEncryptOption::eoProcedures)}, "Procedures"},
      {{Set::Encrypt, Member(TEncryptOption::eoViews)}, "Views"},
      {{Set::Encrypt, Member(TEncryptOption::eoTriggers)}, "Triggers"},
      {{Set::Encrypt, Member(TEncryptOption::eoFunctions)}, "Functions"},
  };
  auto* panel = new QGroupBox(title);
  auto* layout = new QVBoxLayout(panel);
  for (const auto& key : members) layout->addWidget(AddBox(panel, tr(captions.at(key)), key.first, key.second));
  layout->addStretch();
  return panel;
}

// Registration order in controls_ is the order in which LoadOptions, Options and RestoreDefaults
// walk the buttons.
QCheckBox* TFormOptions::AddBox(QWidget* parent, const QString& caption, TOptionSet set, int member) {
  auto* box = new QCheckBox(caption, parent);
  controls_.push_back({box, set, member});
  return box;
}

// Linear search that returns nullptr when no control matches; the Control overloads pass that on,
// so callers here need a control for each option they look up.
QAbstractButton* TFormOptions::Find(TOptionSet set, int member) const {
  for (const TOptionControl& control : controls_)
    if (control.Set == set && control.Member == member) return control.Button;
  return nullptr;
}

QAbstractButton* TFormOptions::Control(TCompareOption option) const { return Find(Set::Compare, Member(option)); }
QAbstractButton* TFormOptions::Control(TScriptOption option) const { return Find(Set::Script, Member(option)); }
QAbstractButton* TFormOptions::Control(TEncryptOption option) const { return Find(Set::Encrypt, Member(option)); }

void TFormOptions::SetPerConnection(bool perConnection) {
  setWindowTitle(perConnection ? tr("Options for this connection only") : tr("Options"));
}

void TFormOptions::LoadOptions(const ComparisonOptions& options) {
  // options_ keeps the given options as they are, before the controls show them.
  options_ = options;
  for (const TOptionControl& control : controls_) {
    // A radio button group refuses to clear its checked button: lift the
    // exclusion while loading.
    auto* radio = qobject_cast<QRadioButton*>(control.Button);
    if (radio != nullptr) radio->group()->setExclusive(false);
    control.Button->setChecked(Has(options, control.Set, control.Member));
    if (radio != nullptr) radio->group()->setExclusive(true);
  }
  FollowControls();
}

// Built fresh from the controls; a member without a control keeps whatever a default-constructed
// ComparisonOptions holds.
ComparisonOptions TFormOptions::Options() const {
  ComparisonOptions options;
  for (const TOptionControl& control : controls_)
    Put(options, control.Set, control.Member, control.Button->isChecked());
  return options;
}

// Ticks every check box except the encryption boxes and ignore fill factor, which it clears; radio
// buttons keep their current choice. DefaultComparisonOptions is not consulted here.
void TFormOptions::RestoreDefaults() {
  for (const TOptionControl& control : controls_) {
    if (qobject_cast<QRadioButton*>(control.Button) != nullptr) continue;
    const bool off = control.Set == Set::Encrypt ||
                     (control.Set == Set::Compare && control.Member == Member(TCompareOption::coIgnoreFillFactorAndPad));
    control.Button->setChecked(!off);
  }
  FollowControls();
}

// Enabled states: white space is ignored anyway while comments are; a drop
// box only while its kind is scripted; the file group choice only while
// file groups are compared.
void TFormOptions::FollowControls() {
  Control(TCompareOption::coIgnoreWhiteSpaces)->setEnabled(!Control(TCompareOption::coIgnoreComments)->isChecked());
  for (const KindCaption& kind : kKinds)
    Find(Set::Script, Member(kind.Script) + kDropOptionOffset)->setEnabled(Control(kind.Script)->isChecked());
  const bool fileGroups = Control(TCompareOption::coFileGroupAware)->isChecked();
  for (TCompareOption o : {TCompareOption::coFGNames, TCompareOption::coFGLogicalNames, TCompareOption::coFGPhysicalNames})
    Control(o)->setEnabled(fileGroups);
}

// The marker is checked on every show, before the dialog appears.
void TFormOptions::showEvent(QShowEvent* event) {
  ApplyOneTimeMarker();
  QDialog::showEvent(event);
}

// Only when the stored caption ends in the marker does it tick every control whose text starts
// with the drop caption, plus extended properties. It then writes the caption back without its
// last character, so later shows find no marker and leave the boxes alone.
void TFormOptions::ApplyOneTimeMarker() {
  std::unique_ptr<QSettings> settings = OpenSettings();
  const QString caption = settings->value(kDropPageKey).toString();
  if (!caption.endsWith(kOneTimeMarker)) return;
  for (const TOptionControl& control : controls_)
    if (control.Button->text().startsWith(kDropPageCaption)) control.Button->setChecked(true);
  Control(TScriptOption::soScriptExtendedProperties)->setChecked(true);
  FollowControls();
  WriteSettings([&caption](QSettings& s) { s.setValue(kDropPageKey, caption.chopped(1)); });
}

// Cancel leaves options_ at what was last loaded or accepted, while the buttons keep their edits
// until the next LoadOptions.
void TFormOptions::accept() {
  options_ = Options();
  QDialog::accept();
}

}  // namespace dbv::app
