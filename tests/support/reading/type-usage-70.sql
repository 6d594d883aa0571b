select ObjectName = o.name, ObjectOwner = uv.name, o.xtype, UDTName = t.name, TypeOwner = ut.name
from [shop].[dbo].systypes t,
     [shop].[dbo].syscolumns c,
     [shop].[dbo].sysobjects o,
     [shop].[dbo].sysusers uv,
     [shop].[dbo].sysusers ut
where o.id = c.id and
      t.xusertype = c.xusertype and
      o.uid     = uv.uid        and
      t.uid     = ut.uid        and
      t.name   <> 'sysname'     and
      t.xtype  <> t.xusertype and
      t.xusertype > 256
order by t.name