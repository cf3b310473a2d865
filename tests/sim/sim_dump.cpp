#include "sim/sim_dump.h"

#include "link/frame.h"
#include "sim/sim_unit.h"

namespace talvo::sim {
namespace {

QByteArray n(int v) { return QByteArray::number(v); }

// Action codes of `lists` lists of eight slots, interleaved.
QByteArray actions(int lists, int seed) {
  QByteArray out;
  for (int i = 0; i < 8 * lists; ++i) out += ',' + n((seed + i) % 72 + 1);
  return out;
}

}  // namespace

QList<QByteArray> FilledDumpLines() {
  QList<QByteArray> l{"DNAME,Deposito municipal 3", "SMC,+34607003110", "PTLF,+34600111222",
                      "REST,Restablecido",          "RENVN,3",          "RENVT,900"};
  for (int i = 0; i < 20; ++i)
    l << "TLF," + n(i) + ",+346001112" + n(10 + i) + ',' + n(i % 8 + 1) + ',' + n(i % 4) + ',' +
             n(0x0F0F + i);
  l << "GPRS,internet.apn,clave,usuario,10,60,120,1,192.168.100.200,8080,300,1,ftp.example.org,"
       "/datos,ftpuser,ftppass,10,60";
  for (int i = 0; i < 9; ++i) {
    l << "DIGITAL," + n(i) + ",Entrada digital " + n(i) + ",1";
    for (int c = 0; c < 4; ++c)
      l << "DIGITAL.ALM," + n(i) + ',' + n(c) + ",Alarma entrada " + n(i) + ",2.5,10,28800,72000,31,17," +
               n(c);
    for (int c = 0; c < 4; ++c) l << "DIGITAL.ACT," + n(i) + ',' + n(c) + actions(2, i + c);
  }
  for (int i = 0; i < 8; ++i) {
    l << "CAUDAL," + n(i) + ",Caudalimetro " + n(i) + ",m3,3600,0.01";
    for (int c = 0; c < 4; ++c)
      l << "CAUDAL.ALM," + n(i) + ',' + n(c) + ",Caudal alto " + n(i) + ",100,5000,50,0,86400,127,9,0";
    for (int c = 0; c < 4; ++c) l << "CAUDAL.ACT," + n(i) + ',' + n(c) + actions(3, i + c);
  }
  for (int i = 0; i < 4; ++i) {
    l << "ONEWIRE," + n(i) + ",Sonda " + n(i) + ",C,1,040,170,012,003,000,000,000,00" + n(i);
    for (int c = 0; c < 4; ++c)
      l << "ONEWIRE.ALM," + n(i) + ',' + n(c) + ",Temperatura " + n(i) + ",-5,45,1,0,86400,127,1,0,30";
    for (int c = 0; c < 4; ++c) l << "ONEWIRE.ACT," + n(i) + ',' + n(c) + actions(3, i + c);
  }
  for (int i = 0; i < 4; ++i) {
    l << "MATH," + n(i) + ",Calculado " + n(i) + ",l/s,(C0+C1)/2,1";
    l << "MATH.ALM," + n(i) + ",0,Calculo alto,0,100,5,0,86400,127,1,0,10";
    l << "MATH.ACT," + n(i) + ",0" + actions(3, i);
  }
  for (int i = 0; i < 16; ++i) {
    l << "FLAG.ALM," + n(i) + ",0,Bandera " + n(i) + ",0,86400,127,1";
    l << "FLAG.ACT," + n(i) + ",0" + actions(2, i);
  }
  for (int i = 0; i < 16; ++i) {
    l << "CTIMER," + n(i) + ",127,0,86400,600,0" << "CTIMER.ACTION," + n(i) + actions(1, i);
    l << "WTIMER," + n(i) + ",31,28800" << "WTIMER.ACTION," + n(i) + actions(1, i);
    l << "MTIMER," + n(i) + ",2147483649,43200" << "MTIMER.ACTION," + n(i) + actions(1, i);
    l << "LTIMER," + n(i) + ",604800" << "LTIMER.ACTION," + n(i) + actions(1, i);
  }
  for (int i = 0; i < 40; ++i)
    l << (i % 4 == 3 ? "F," + n(i % 16) + ",{F" + n((i + 1) % 16) + "&F" + n((i + 2) % 16) + '}'
                     : "MACROS," + n(i) + ",{SMS " + n(i % 20) + ",Aviso " + n(i) + '}');
  return l;
}

void installDumpCommand(SimUnit& unit, SimDump& dump) {
  unit.setHandler("42", [&unit, &dump](const QByteArray&) {
    const bool spoil = dump.faults.spoiled != 0;
    if (dump.faults.spoiled > 0) --dump.faults.spoiled;
    const DumpFaults none;
    const DumpFaults& f = spoil ? dump.faults : none;
    auto send = [&](const QByteArray& body, bool badChecksum) {
      QByteArray wire = frame::encode(body);
      if (badChecksum) wire[1] = wire[1] == '0' ? '1' : '0';
      unit.sendRaw(wire + frame::kEnd, dump.lineGapMs);
    };
    if (!f.firstFrame.isEmpty()) send(f.firstFrame, false);
    if (!f.bareEnd) {
      for (int i = 0; i < dump.lines.size(); ++i) {
        const int number = f.skipAt >= 0 && i >= f.skipAt ? i + 1 : i;
        send("BD" + QByteArray::number(number).rightJustified(3, '0') + dump.lines[i],
             i == f.badChecksumAt);
        if (i == f.silentAfter) return std::vector<Reply>{};
      }
    }
    send("BD", false);
    return std::vector<Reply>{};
  });
}

}  // namespace talvo::sim
