// Commits orders one after another until it is killed: the crash test's victim.
#include "DataModel.h"
#include "OrderCommit.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    DataModel model(QString::fromLocal8Bit(argv[1]));
    Settings::write(Ayar::NakitSatisFisi, "4");
    Database& db = model.baglanti();
    const CommitKind kinds[] = {CommitKind::Nakit, CommitKind::Kart, CommitKind::Veresiye, CommitKind::TeslimAl,
                                CommitKind::CokluOdeme};
    for (int i = 0;; ++i) {
        // A run killed after these lines were committed but before their order was can leave three
        // lines behind. The next run takes them as they are; inserting again would give six lines
        // worth 120 against a lineSum of 60.
        if (db.count("gecici_uretim_hizmet") == 0) {
            // The lines of one order arrive together, as a recall or a template would put them.
            Transaction t(db);
            for (int l = 1; l <= 3; ++l)
                db.insert("gecici_uretim_hizmet",
                          {{"IslemAdi", QString("İŞ %1").arg(l)}, {"miktar", 10}, {"fiyat", l}, {"tutar", 10 * l}});
            t.commit();
        }
        OrderInput in;
        in.kind = kinds[i % 5];
        // 10 × 1 + 10 × 2 + 10 × 3 from the lines above. The sum is handed over by the caller, so
        // it has to change together with them.
        in.lineSum = Money::fromInt(60);
        in.discount = AmountInput::read(QStringLiteral("5"), AmountInput::Price); // lines 60 less a discount of 5
        in.name = QString("MÜŞTERİ %1").arg(i % 7);
        in.phone = QString("0532000000%1").arg(i % 7);
        in.crop = AmountInput::read(QString::number(10 + i % 3), AmountInput::Price);
        in.received = AmountInput::read(QStringLiteral("55"), AmountInput::Price);
        in.paidSwitch = in.kind != CommitKind::TeslimAl;
        in.deliveryDate = QDate(2024, 1, 15);
        in.deliveryTime = QTime(9, 40);
        if (in.kind == CommitKind::CokluOdeme) {
            // 20 + 35 is the 55 left of 60 after the discount, so the parts cover the order
            // exactly.
            in.splitCash = Money::fromInt(20);
            in.splitDebt = Money::fromInt(35);
        }
        commitOrder(model, in, QDateTime(QDate(2024, 1, 13), QTime(10, 0), Qt::UTC));
        // Flushed only after commitOrder has returned: each dot a reader sees stands for a
        // finished commit.
        QTextStream(stdout) << "." << Qt::flush;
    }
}
