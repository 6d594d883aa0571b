select TriggerText = Convert(varchar(4000), c.text),
       TriggerName = tr.name,
       Owner = u.name,
       dbParentName = tb.name,
       TableOwner = ut.name,
       tr.base_schema_ver,
       tr.crdate,
       c.encrypted,
       Status = tr.status,
       c.colid
into #triggers
from   [shop].[dbo].syscomments c,
       [shop].[dbo].sysobjects tr,
       [shop].[dbo].sysobjects tb,
       [shop].[dbo].sysusers u,
       [shop].[dbo].sysusers ut
where  tr.id         = c.id  and
       tr.type       = 'TR'  and
       tr.parent_obj = tb.id and
       tr.uid        = u.uid and
       tb.uid        = ut.uid
select * from #triggers
order by dbParentName, TriggerName, Status, colid