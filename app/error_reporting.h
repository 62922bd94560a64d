#pragma once
// The one place failures are reported: a modal critical message box with
// the application title as caption and the message with its full stop.

#include <QString>
#include <functional>
#include <string_view>

// Shows a box: (caption, text). Tests put their own in place to see the box
// without blocking; an empty function puts the real box back.
using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;
void SetErrorPresenter(ErrorPresenter presenter);

// `message` is UTF-8, shown whole with the box's full-stop rule.
void ReportError(std::string_view message);
