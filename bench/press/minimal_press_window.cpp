// The yardstick for a key press: the smallest Qt Widgets window that does
// the same job as one formula button. Two fields, a button and an answer
// field where the window has them; the button puts (A + B)² into the
// answer field and a sentence into a label at (20, 270), both through Qt's
// own number text.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(377, 282);
  auto* a = new QLineEdit(&window);
  a->setGeometry(8, 16, 113, 21);
  auto* b = new QLineEdit(&window);
  b->setGeometry(248, 16, 113, 21);
  auto* button = new QPushButton(QStringLiteral("Квадрат суммы"), &window);
  button->setGeometry(128, 32, 113, 25);
  auto* answer = new QLineEdit(&window);
  answer->setGeometry(216, 256, 161, 26);
  auto* sentence = new QLabel(&window);
  sentence->setGeometry(20, 270, 190, 13);
  QWidget::setTabOrder(a, b);
  QWidget::setTabOrder(b, button);
  QObject::connect(button, &QPushButton::clicked, [=] {
    const double sum = a->text().toDouble() + b->text().toDouble();
    answer->setText(QString::number(sum * sum, 'g', 15));
    sentence->setText(QStringLiteral("Квадрат суммы двух чисел равен"));
  });
  window.show();
  return app.exec();
}
