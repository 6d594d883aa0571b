select distinct
       IsSchemaBound = Convert(bit, ObjectProperty (object_id(o1.name),  'IsSchemaBound')),
       ObjectName = o1.name,
       ObjectOwner = u1.name,
       DependOnObjectName = o2.name,
       DependOnObjectOwner = u2.name
from [shop].[dbo].sysdepends d,
     [shop].[dbo].sysobjects o1,
     [shop].[dbo].sysobjects o2,
     [shop].[dbo].sysusers u1,
     [shop].[dbo].sysusers u2
where d.id = o1.id and
      d.depid = o2.id and
      o1.uid = u1.uid and
      o2.uid = u2.uid and
      o1.status >= 0 and
      o2.xtype in ('U', 'V', 'TF', 'IF') and
      o1.xtype in ('V', 'TF', 'IF') and
      u1.name <> 'INFORMATION_SCHEMA'