select PKTable = tr.name,
       POwner = user_name(tr.uid),
       FKTable = tf.name,
       FOwner = user_name(tf.uid),
       Name = kf.name,
       fkey = fc.name,
       rkey = rc.name,
       fk.keyno,
       IsDeleteCascade = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsDeleteCascade')),
       IsUpdateCascade = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsUpdateCascade')),
       IsNotRepl       = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsNotRepl')),
       IsNotTrusted    = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsNotTrusted')),
       IsClustKey      = Convert(bit, OBJECTPROPERTY(fk.constid, N'IsClustKey'))
from [shop].[dbo].sysforeignkeys fk,
     [shop].[dbo].sysobjects kf,
     [shop].[dbo].sysobjects tf,
     [shop].[dbo].sysobjects tr,
     [shop].[dbo].syscolumns fc,
     [shop].[dbo].syscolumns rc
where fk.constid = kf.id and
      fk.fkeyid = tf.id and
      fk.rkeyid = tr.id and
      fk.rkey = rc.colid and
      fk.rkeyid = rc.id and
      fk.fkey = fc.colid and
      fk.fkeyid = fc.id
order by tf.name, kf.name, fk.keyno