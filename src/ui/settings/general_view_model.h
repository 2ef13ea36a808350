#pragma once
// GeneralSettingsViewModel: the General tab. The account header with its name editing and the
// Google sign-in button, the learned rules with their one forget confirmation, the tour row, the
// last-read line (read once per showing, worded at the view's fixed now, else its minute), the sign-out row and the version
// line with its update check.
//
// Made when the tab is shown; its on-show reads (the learned rules' refresh, GET /reading/last)
// run in its scope. Forgets, sign-out, renames and the 12 s check fallback run on the main
// executor outside it and drop their result once the view model is gone.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

#include "ui/settings/keyed_maps.h"
#include "surfaces/settings/account_header.h"
#include "surfaces/settings/account_lines.h"
#include "surfaces/settings/learned_rules_section.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/settings/settings_deps.h"

namespace vorn::ui {

class GeneralSettingsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsViewModel::generalFor")
  // Account header.
  Q_PROPERTY(QString avatarName READ avatarName NOTIFY headerChanged)
  Q_PROPERTY(QString photo READ photo NOTIFY headerChanged)
  Q_PROPERTY(QString name READ name NOTIFY headerChanged)
  Q_PROPERTY(bool nameIsPlaceholder READ nameIsPlaceholder NOTIFY headerChanged)
  Q_PROPERTY(QString accountLine READ accountLine NOTIFY headerChanged)
  Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY headerChanged)
  Q_PROPERTY(bool showsConfirmGoogle READ showsConfirmGoogle NOTIFY headerChanged)
  Q_PROPERTY(bool signInHint READ signInHint NOTIFY headerChanged)
  Q_PROPERTY(bool hasNameError READ hasNameError NOTIFY headerChanged)
  Q_PROPERTY(QString nameError READ nameError NOTIFY headerChanged)
  Q_PROPERTY(bool editing READ editing NOTIFY editChanged)
  Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY editChanged)
  // Blocks.
  Q_PROPERTY(bool showsLearned READ showsLearned NOTIFY rulesChanged)
  Q_PROPERTY(QVariantList rules READ rules NOTIFY rulesChanged)
  // The same rules keyed by id, for the view: a rule's row lives on while its strip opens.
  Q_PROPERTY(vorn::ui::RecordListModelBase* ruleRows READ ruleRows CONSTANT)
  Q_PROPERTY(bool forgetWorking READ forgetWorking NOTIFY rulesChanged)
  Q_PROPERTY(QString forgetFailure READ forgetFailure NOTIFY rulesChanged)
  Q_PROPERTY(bool showsTour READ showsTour CONSTANT)
  Q_PROPERTY(bool showsTidied READ showsTidied NOTIFY tidiedChanged)
  // Account lines.
  Q_PROPERTY(QString lastRead READ lastRead NOTIFY linesChanged)
  Q_PROPERTY(bool lastReadAmber READ lastReadAmber NOTIFY linesChanged)
  Q_PROPERTY(bool showsLastRead READ showsLastRead NOTIFY linesChanged)
  Q_PROPERTY(bool signOutConfirming READ signOutConfirming NOTIFY linesChanged)
  Q_PROPERTY(bool signOutWorking READ signOutWorking NOTIFY linesChanged)
  Q_PROPERTY(QString signOutFailure READ signOutFailure NOTIFY linesChanged)
  Q_PROPERTY(bool showsSignedInAs READ showsSignedInAs NOTIFY linesChanged)
  Q_PROPERTY(QString signedInAs READ signedInAs NOTIFY linesChanged)
  Q_PROPERTY(QString version READ version CONSTANT)
  Q_PROPERTY(bool checking READ checking NOTIFY linesChanged)
  // Fixed words.
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

 public:
  explicit GeneralSettingsViewModel(SettingsDeps& deps, QObject* parent = nullptr);
  ~GeneralSettingsViewModel() override;

  QString avatarName() const;
  QString photo() const;
  QString name() const;
  bool nameIsPlaceholder() const { return header().nameIsPlaceholder; }
  QString accountLine() const;
  bool showsSignIn() const { return header().showsSignIn; }
  bool showsConfirmGoogle() const { return header().showsConfirmGoogle; }
  bool signInHint() const;
  bool hasNameError() const { return header().nameError.has_value(); }
  QString nameError() const;
  bool editing() const { return edit_.edit().isEditing; }
  QString draft() const { return QString::fromStdString(edit_.edit().draft); }
  void setDraft(const QString& draft);

  bool showsLearned() const;
  QVariantList rules() const;
  bool forgetWorking() const { return question_.working(); }
  QString forgetFailure() const;
  bool showsTour() const { return static_cast<bool>(deps_.takeTheTour); }
  bool showsTidied() const;

  QString lastRead() const;
  bool lastReadAmber() const;
  bool showsLastRead() const;
  bool signOutConfirming() const { return signOutRow().confirming; }
  bool signOutWorking() const { return signOutRow().working; }
  QString signOutFailure() const;
  bool showsSignedInAs() const { return signOutRow().signedInAs.has_value(); }
  QString signedInAs() const;
  QString version() const;
  bool checking() const { return check_.checking(); }
  QVariantMap texts() const;

  const surfaces::settings::LearnedRulesQuestion& question() const { return question_; }

  // Header.
  Q_INVOKABLE void editName();
  Q_INVOKABLE void commitName();
  Q_INVOKABLE void cancelName();
  Q_INVOKABLE void signIn();
  // Learned rules.
  Q_INVOKABLE void askForget(const QString& id);
  Q_INVOKABLE void cancelForget();
  Q_INVOKABLE void confirmForget();
  Q_INVOKABLE void takeTour();
  // Account lines.
  Q_INVOKABLE void askToSignOut();
  Q_INVOKABLE void cancelSignOut();
  Q_INVOKABLE void confirmSignOut();
  Q_INVOKABLE void checkForUpdates();
  // The environment's fixed now and minute (each a date or nothing); the last-read wording takes
  // the first present, else the clock's time when it is read.
  Q_INVOKABLE void setTime(const QVariant& now, const QVariant& minute);

 Q_SIGNALS:
  void headerChanged();
  void editChanged();
  void rulesChanged();
  void tidiedChanged();
  void linesChanged();

 public:
  RecordListModelBase* ruleRows() { return ruleRows_.model(); }

 private:
  KeyedMaps ruleRows_;
  surfaces::settings::AccountHeaderLook header() const;
  surfaces::settings::SignOutRow signOutRow() const;
  surfaces::settings::LastReadLine::Shown lastReadShown() const;
  Task<void> readLastRead();
  std::chrono::system_clock::time_point now() const;
  void updateMessage(const std::string& text);

  SettingsDeps& deps_;
  surfaces::settings::OwnerNameEdit edit_;
  surfaces::settings::LearnedRulesQuestion question_;
  surfaces::settings::VersionCheck check_;
  std::optional<std::chrono::system_clock::time_point> lastRead_;
  std::optional<std::chrono::system_clock::time_point> fixedNow_;
  std::optional<std::chrono::system_clock::time_point> minute_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
